# Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
"""A minimal StatusNotifierItem host for tests: owns org.kde.StatusNotifierWatcher on the
session bus, says a host is registered (so that Qt chooses the D-Bus tray), and prints one
line "item SERVICE" for each item that registers. It asks nothing of the items itself: the
test does that with dbus-send, as a panel would.

    DBUS_SESSION_BUS_ADDRESS=... /usr/bin/python3 observador_sni.py
"""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

INTERFACE = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""

itens = []


def metodo(conexao, remetente, caminho, interface, nome, parametros, chamada):
    if nome == "RegisterStatusNotifierItem":
        servico = parametros.unpack()[0]
        # An item may give its object path instead of a service name: then it is the sender.
        if servico.startswith("/"):
            servico = remetente
        itens.append(servico)
        print(f"item {servico}", flush=True)
        conexao.emit_signal(None, caminho, interface, "StatusNotifierItemRegistered", GLib.Variant("(s)", (servico,)))
    chamada.return_value(None)


def propriedade(conexao, remetente, caminho, interface, nome):
    return {
        "RegisteredStatusNotifierItems": GLib.Variant("as", itens),
        "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
        "ProtocolVersion": GLib.Variant("i", 0),
    }[nome]


def main():
    laco = GLib.MainLoop()
    no = Gio.DBusNodeInfo.new_for_xml(INTERFACE)

    def adquirido(conexao, nome):
        conexao.register_object("/StatusNotifierWatcher", no.interfaces[0], metodo, propriedade, None)

    def com_nome(conexao, nome):
        print("pronto", flush=True)

    def perdido(conexao, nome):
        print("nome perdido", flush=True)
        laco.quit()

    Gio.bus_own_name(Gio.BusType.SESSION, "org.kde.StatusNotifierWatcher", Gio.BusNameOwnerFlags.NONE,
                     adquirido, com_nome, perdido)
    laco.run()
    return 1


if __name__ == "__main__":
    sys.exit(main())
