#!/usr/bin/python3
"""A host program in Python driving RpcTestServer.Sample over the session bus, as the README
shows it for Ormlet: it asks the program's factory for a new object, connects a sink for its
events, sets a property from inside an event handler while the server waits for that handler,
and releases the object. Needs python3-dbus and python3-gi.
"""
import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()

# The factory starts a server process of its own for us; only this connection may use its object.
factory = bus.get_object("org.zvek.RpcTestServer", "/org/zvek/Rpc")
server, path = factory.CreateObject("Sample", dbus_interface="org.zvek.Rpc.Factory")
obj = bus.get_object(server, path)
sample = dbus.Interface(obj, "org.zvek.RpcTestServer.Sample")
props = dbus.Interface(obj, "org.freedesktop.DBus.Properties")


def text(s):
    """A text in its wire form (qv): type number 8 and the text, marked as a variant (inside a
    variant of its own, as Properties.Set takes it, dbus-python would not know the struct's types)."""
    return dbus.Struct((dbus.UInt16(8), dbus.String(s, variant_level=1)), signature="qv")


class Sink(dbus.service.Object):
    """Receives the object's events: each one is an Invoke call named after the event."""

    @dbus.service.method("org.zvek.Rpc.Dispatch", in_signature="sqa(qv)", out_signature="(qv)a(u(qv))")
    def Invoke(self, event, kind, args):
        print("event", event, *[value for _, value in args])
        if event == "RequestData":
            # The server waits for this handler, and serves this call meanwhile.
            props.Set("org.zvek.RpcTestServer.Sample", "Caption", text("Set by Python"))
        # The result (Empty), and no by-reference argument changed.
        return dbus.Struct((dbus.UInt16(0), dbus.Byte(0)), signature="qv"), dbus.Array([], signature="(u(qv))")

    @dbus.service.method("org.zvek.Rpc.Dispatch", in_signature="u")
    def Release(self, count):
        pass


Sink(bus, "/sink")
dbus.Interface(obj, "org.zvek.Rpc.Dispatch").Advise(dbus.ObjectPath("/sink"))

loop = GLib.MainLoop()


def done(result):
    print("result", result[1])
    loop.quit()


def failed(error):
    print("error", error.get_dbus_name(), error.get_dbus_message())
    loop.quit()


# Events come back while this call runs: it must not block the main loop.
sample.Compose(reply_handler=done, error_handler=failed)
loop.run()
dbus.Interface(obj, "org.zvek.Rpc.Dispatch").Release(dbus.UInt32(1))
