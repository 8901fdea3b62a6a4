#!/usr/bin/env bash
# Installs what Tarvelo needs to build, run and test on Debian 12.
# As root it installs with apt-get; otherwise it prints the one command to run and stops.
set -euo pipefail

pacotes=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-private-dev qt6-svg-dev qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools libgl-dev
  libicu-dev libxcb1-dev libxcb-xinput-dev libxcb-xfixes0-dev libxcb-shape0-dev libxcb-xkb-dev libxcb-shm0-dev libxcb-render0-dev libxcb-composite0-dev libxcb-damage0-dev libxkbcommon-x11-dev
  libatspi2.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb x11-xserver-utils xdotool xclip picom trayer imagemagick x11-utils python3
  x11-xkb-utils at-spi2-core dbus-daemon dbus-bin dbus-x11 python3-gi gir1.2-glib-2.0 gir1.2-gtk-3.0 gir1.2-atspi-2.0
  xdg-utils desktop-file-utils man-db dpkg-dev file
  weston qt6-wayland python3-dbus
  kwin-wayland xwayland libkf5service-bin libwayland-dev libwayland-bin libdbus-1-dev
  gnome-shell mutter gjs libglib2.0-bin dconf-gsettings-backend dconf-service
  sway grim util-linux
)

faltam=()
for p in "${pacotes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltam+=("$p")
  fi
done

if [ ${#faltam[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${faltam[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${faltam[@]}" >/dev/null
else
  echo "Tarvelo needs packages that are not installed. Run this once, then try again:" >&2
  echo "  sudo apt-get install ${faltam[*]}" >&2
  exit 1
fi
