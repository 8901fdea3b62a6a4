# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""The install as a user or a distribution gets it.

    python3 testes_instalacao.py arquivos --build BUILD   cmake --install into a staging folder
    python3 testes_instalacao.py deb --build BUILD        the .deb, installed and removed (root only)
    python3 testes_instalacao.py limpar                   removes a package a killed run left behind
    python3 testes_instalacao.py executar --build BUILD   the README's run command, headless, no session bus

The package test installs on this very machine: it takes a machine-wide lock, refuses to
replace a tarvelo package it did not install, and always removes what it installed (a run
killed before it could is cleaned up by `limpar`, which ctest runs after it).
"""

import argparse
import fcntl
import fnmatch
import glob
import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import time
import sys
import tempfile

sys.dont_write_bytecode = True
AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(AQUI, "..", "e2e"))

PULAR = 77
TAMANHOS = (16, 22, 24, 32, 48, 64, 128, 256)
TRAVA = "/run/lock/tarvelo-teste-deb.lock"
MARCA = "/var/tmp/tarvelo-teste-deb.instalado"


class Falha(AssertionError):
    pass


def verificar(condicao, mensagem):
    if not condicao:
        raise Falha(mensagem)


def rodar(*argv, **opcoes):
    r = subprocess.run(argv, capture_output=True, text=True, timeout=opcoes.pop("prazo", 300), **opcoes)
    if r.returncode != 0:
        raise Falha(f"{' '.join(argv)} failed ({r.returncode}):\n{r.stdout[-2000:]}{r.stderr[-2000:]}")
    return r.stdout


def opcoes_da_ajuda(programa):
    """The options `tarvelo --help` lists."""
    return re.findall(r"^  (-[-\w]+)", rodar(programa, "--help"), re.M)


def tamanho_png(caminho):
    with open(caminho, "rb") as f:
        cabeca = f.read(24)
    verificar(cabeca[:8] == b"\x89PNG\r\n\x1a\n", f"{caminho} is a PNG")
    return struct.unpack(">II", cabeca[16:24])


def arquivos_esperados(prefixo):
    """Installed paths under `prefixo` ("/usr" or a staging folder's), those to check."""
    d = os.path.join(prefixo, "share")
    esperados = [os.path.join(prefixo, "bin", "tarvelo"),
                 os.path.join(prefixo, "libexec", "tarvelo", "tarvelo"),
                 os.path.join(d, "applications", "tarvelo.desktop"),
                 os.path.join(d, "icons", "hicolor", "scalable", "apps", "tarvelo.svg"),
                 os.path.join(d, "tarvelo", "translations", "tarvelo_en.qm"),
                 os.path.join(d, "man", "man1", "tarvelo.1.gz"),
                 os.path.join(d, "doc", "tarvelo", "copyright")]
    esperados += [os.path.join(d, "icons", "hicolor", f"{n}x{n}", "apps", "tarvelo.png") for n in TAMANHOS]
    esperados += [os.path.join(d, "gnome-shell", "extensions", "tarvelo@sorvanta.com", n)
                  for n in ("metadata.json", "extension.js", "servico.js")]
    return esperados


def filtro_do_dpkg():
    """Whether dpkg installs a path on this machine: minimal images tell it to leave out
    manual pages and documentation (path-exclude / path-include, the last match deciding)."""
    regras = []
    for arquivo in ["/etc/dpkg/dpkg.cfg"] + sorted(glob.glob("/etc/dpkg/dpkg.cfg.d/*")):
        try:
            with open(arquivo) as f:
                for linha in f:
                    partes = linha.split()
                    if len(partes) == 2 and partes[0] in ("path-exclude", "path-include"):
                        regras.append((partes[0] == "path-include", partes[1]))
        except OSError:
            pass

    def instala(caminho):
        decisao = True
        for inclui, padrao in regras:
            if fnmatch.fnmatchcase(caminho, padrao):
                decisao = inclui
        return decisao
    return instala


def verificar_instalacao(prefixo, instala=lambda caminho: True):
    for caminho in arquivos_esperados(prefixo):
        verificar(os.path.isfile(caminho) or not instala(caminho), f"{caminho} is installed")
    programa = os.path.join(prefixo, "bin", "tarvelo")
    verificar(os.access(programa, os.X_OK), "the program is executable")
    verificar(re.fullmatch(r"tarvelo \d+\.\d+\.\d+\n", rodar(programa, "--version")), "it answers --version")
    # The command on PATH is what desktop shortcuts run: it loads no Qt, the program it starts does.
    for arquivo, com_qt in ((programa, False), (os.path.join(prefixo, "libexec", "tarvelo", "tarvelo"), True)):
        precisa = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", rodar("readelf", "-d", arquivo))
        verificar(any(b.startswith("libQt6") for b in precisa) == com_qt, f"{arquivo} needs {precisa}")
        # the accessibility library comes at the first look for a password field, not at start
        verificar(not any(b.startswith("libatspi") for b in precisa), f"{arquivo} needs {precisa}")

    d = os.path.join(prefixo, "share")
    entrada = os.path.join(d, "applications", "tarvelo.desktop")
    rodar("desktop-file-validate", entrada)
    with open(entrada) as f:
        texto = f.read()
    for linha in ("Exec=tarvelo", "Icon=tarvelo", "StartupNotify=false", "Categories=Office;Presentation;",
                  "Exec=tarvelo --desenhar", "Exec=tarvelo --cronometro"):
        verificar(f"\n{linha}\n" in texto, f"the desktop entry has {linha}")

    for n in TAMANHOS:
        png = os.path.join(d, "icons", "hicolor", f"{n}x{n}", "apps", "tarvelo.png")
        verificar(tamanho_png(png) == (n, n), f"{png} is {n}x{n}")

    # GNOME Shell reads an extension only from a folder named after its uuid.
    extensao = os.path.join(d, "gnome-shell", "extensions", "tarvelo@sorvanta.com")
    with open(os.path.join(extensao, "metadata.json")) as f:
        metadados = json.load(f)
    verificar(metadados["uuid"] == "tarvelo@sorvanta.com" and "43" in metadados["shell-version"],
              f"the extension's metadata names its folder and GNOME Shell 43: {metadados}")

    if not instala(os.path.join(d, "man", "man1", "tarvelo.1.gz")):
        return
    with gzip.open(os.path.join(d, "man", "man1", "tarvelo.1.gz"), "rt") as f:
        manual = f.read()
    verificar(manual.startswith(".\\\"") and "\n.TH TARVELO 1 " in manual, "a section 1 manual page")
    for secao in ("OPTIONS", "HOTKEYS", "FILES", "EXIT STATUS"):
        verificar(f"\n.SH {secao}\n" in manual, f"the manual has {secao}")
    for opcao in opcoes_da_ajuda(programa):
        verificar(f"\n.B {opcao.replace('-', chr(92) + '-')}\n" in manual or
                  f"\n.BI \"{opcao.replace('-', chr(92) + '-')} \"" in manual, f"the manual lists {opcao}")
    # man's own check: groff warnings come out on standard error.
    r = subprocess.run(["man", "--warnings", "-l", os.path.join(d, "man", "man1", "tarvelo.1.gz")],
                       capture_output=True, text=True, env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
    verificar(r.returncode == 0 and r.stderr.strip() == "", f"man renders it cleanly: {r.stderr}")
    verificar("Ctrl+Alt+Super+L" in r.stdout, "the hotkeys are listed")


def arquivos(args):
    with tempfile.TemporaryDirectory(prefix="tarvelo-instalacao-") as pasta:
        rodar("cmake", "--install", args.build, "--prefix", "/usr", env=dict(os.environ, DESTDIR=pasta))
        verificar_instalacao(os.path.join(pasta, "usr"))
    return 0


def pacote_instalado():
    r = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "tarvelo"], capture_output=True, text=True)
    return r.returncode == 0 and "installed" in r.stdout.split()


def remover():
    ambiente = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    rodar("apt-get", "-o", "DPkg::Lock::Timeout=120", "remove", "--purge", "-y", "-q", "tarvelo", env=ambiente)


def limpar(_args=None):
    if os.geteuid() != 0:
        return 0
    with open(TRAVA, "w") as trava:
        fcntl.flock(trava, fcntl.LOCK_EX)
        if os.path.exists(MARCA):
            if pacote_instalado():
                remover()
            os.remove(MARCA)
    return 0


def deb(args):
    if os.geteuid() != 0:
        print("skipped: installing a package needs root")
        return PULAR
    from mesa import UMA_TELA, Mesa, esperar  # the e2e runner's virtual desktop

    with open(TRAVA, "w") as trava:
        fcntl.flock(trava, fcntl.LOCK_EX)
        if pacote_instalado():
            verificar(os.path.exists(MARCA), "a tarvelo package this test did not install is on this machine; "
                                             "it is left alone and the test stops")
            remover()  # left by a run that was killed
            os.remove(MARCA)
        with tempfile.TemporaryDirectory(prefix="tarvelo-deb-") as pasta:
            rodar(args.cpack, "-G", "DEB", "--config", os.path.join(args.build, "CPackConfig.cmake"), "-B", pasta,
                  prazo=600)
            debs = [n for n in os.listdir(pasta) if re.fullmatch(r"tarvelo_[^_]+_[^_]+\.deb", n)]
            verificar(len(debs) == 1, f"one package is made: {os.listdir(pasta)}")
            deb = os.path.join(pasta, debs[0])
            depende = rodar("dpkg-deb", "-f", deb, "Depends")
            for biblioteca in ("libc6", "libqt6core6", "libqt6widgets6", "libqt6network6", "libxcb1"):
                verificar(re.search(rf"\b{biblioteca} \(>=", depende), f"Depends names {biblioteca}: {depende}")
            # loaded on first use, not linked in
            verificar(re.search(r"\blibatspi2\.0-0\b", depende), f"Depends names libatspi2.0-0: {depende}")
            conteudo = rodar("dpkg-deb", "-c", deb)
            instalados = sorted(set(re.findall(r" \.(/usr/\S*[^/\s])$", conteudo, re.M)))
            for caminho in arquivos_esperados("/usr"):
                verificar(caminho in instalados, f"the package holds {caminho}")

            open(MARCA, "w").close()
            try:
                ambiente = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
                rodar("apt-get", "-o", "DPkg::Lock::Timeout=120", "install", "-y", "-q", "--no-install-recommends",
                      deb, env=ambiente, prazo=600)
                verificar(pacote_instalado(), "the package is installed")
                verificar(shutil.which("tarvelo", path="/usr/bin") == "/usr/bin/tarvelo", "tarvelo is on PATH")
                verificar_instalacao("/usr", filtro_do_dpkg())
                with Mesa(telas=UMA_TELA, compositor=False) as mesa:
                    mesa.iniciar_tarvelo("/usr/bin/tarvelo")
                    estado = mesa.estado()
                    verificar(estado["claranto"]["ligado"] is False, f"the installed program runs: {estado}")
                    mesa.alternar()
                    esperar(lambda: mesa.estado()["claranto"]["ligado"], 5, "and switches the highlight on")
            finally:
                remover()
                os.remove(MARCA)
            verificar(not pacote_instalado(), "the package is removed")
            restos = [c for c in instalados if os.path.lexists(c)]
            verificar(not restos, f"nothing of it is left: {restos}")
    return 0


def processos_de_barramento(marca):
    """Session buses and their launchers alive now, by pid, of those started with `marca` in
    their environment: a launched bus leaves its parent, but keeps the environment it was
    started with, and other programs' buses on this machine are none of ours."""
    achados = set()
    for nome in os.listdir("/proc"):
        if not nome.isdigit():
            continue
        try:
            with open(f"/proc/{nome}/comm") as f:
                if f.read().strip() not in ("dbus-daemon", "dbus-launch"):
                    continue
            with open(f"/proc/{nome}/environ", "rb") as f:
                if marca.encode() in f.read().split(b"\0"):
                    achados.add(int(nome))
        except OSError:
            pass
    return achados


def executar(args):
    raiz = os.path.abspath(os.path.join(AQUI, "..", ".."))
    if os.path.realpath(args.build) != os.path.realpath(os.path.join(raiz, "build")):
        print("skipped: the run command builds into the checkout's own build/, not this build folder")
        return PULAR
    # As a newcomer over SSH or in a container has it: no display, no Wayland, no session bus.
    ambiente = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY")}
    marca = f"TARVELO_TESTE_EXECUTAR={os.getpid()}-{time.monotonic_ns()}"
    ambiente[marca.split("=")[0]] = marca.split("=", 1)[1]
    r = subprocess.run(["bash", os.path.join(raiz, "scripts", "executar.sh")], env=ambiente, cwd=raiz,
                       stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=600)
    verificar(r.returncode == 0, f"the run command ends with status 0, not {r.returncode}:\n"
                                 f"{r.stdout[-2000:]}{r.stderr[-3000:]}")
    fotos = re.findall(r"^  (/\S+\.png)$", r.stdout, re.M)
    verificar(len(fotos) >= 4, f"it prints its screenshots' paths:\n{r.stdout[-2000:]}")
    for caminho in fotos:
        tamanho_png(caminho)
    restos = processos_de_barramento(marca)
    verificar(not restos, f"no session bus outlives it: {sorted(restos)}")
    return 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("acao", choices=("arquivos", "deb", "limpar", "executar"))
    p.add_argument("--build")
    p.add_argument("--cpack", default="cpack")
    args = p.parse_args()
    try:
        return {"arquivos": arquivos, "deb": deb, "limpar": limpar, "executar": executar}[args.acao](args)
    except Falha as e:
        print(f"FAILED {args.acao}: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
