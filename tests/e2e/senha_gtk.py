# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""A GTK 3 window with a normal entry above a password entry (visibility off), at a fixed place,
for the end-to-end test of password fields. Prints "pronta" once shown.

    senha_gtk.py X Y
"""

import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402

x, y = int(sys.argv[1]), int(sys.argv[2])
janela = Gtk.Window(title="Tarvelo senha")
janela.set_decorated(False)
janela.move(x, y)
janela.set_default_size(300, 100)
caixa = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=20)
texto = Gtk.Entry()
texto.set_size_request(300, 40)
senha = Gtk.Entry()
senha.set_visibility(False)
senha.set_size_request(300, 40)
caixa.pack_start(texto, False, False, 0)
caixa.pack_start(senha, False, False, 0)
janela.add(caixa)
janela.connect("destroy", Gtk.main_quit)
janela.show_all()


def avisar():
    print("pronta", flush=True)
    return False


GLib.timeout_add(200, avisar)
Gtk.main()
