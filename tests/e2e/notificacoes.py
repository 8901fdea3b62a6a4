# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop notification service for the end-to-end tests: it owns
org.freedesktop.Notifications on the session bus named by DBUS_SESSION_BUS_ADDRESS and
prints every notification it receives as one JSON line, after a first line "pronto".
Needs Debian's python3-dbus and python3-gi."""

import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

INTERFACE = "org.freedesktop.Notifications"


class Servico(dbus.service.Object):
    def __init__(self, barramento):
        super().__init__(barramento, "/org/freedesktop/Notifications")
        self.ultimo = 0

    @dbus.service.method(INTERFACE, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, aplicacao, substitui, icone, resumo, corpo, acoes, dicas, prazo):
        self.ultimo += 1
        print(json.dumps({"aplicacao": str(aplicacao), "resumo": str(resumo), "corpo": str(corpo)}), flush=True)
        return dbus.UInt32(self.ultimo)

    @dbus.service.method(INTERFACE, out_signature="as")
    def GetCapabilities(self):
        return ["body"]

    @dbus.service.method(INTERFACE, out_signature="ssss")
    def GetServerInformation(self):
        return ("tarvelo-teste", "tarvelo", "1", "1.2")

    @dbus.service.method(INTERFACE, in_signature="u")
    def CloseNotification(self, _identificador):
        pass


def main():
    DBusGMainLoop(set_as_default=True)
    barramento = dbus.SessionBus()
    nome = dbus.service.BusName(INTERFACE, barramento, do_not_queue=True)
    servico = Servico(barramento)
    print("pronto", flush=True)
    GLib.MainLoop().run()
    del nome, servico


if __name__ == "__main__":
    sys.exit(main())
