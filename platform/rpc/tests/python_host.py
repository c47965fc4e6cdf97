#!/usr/bin/python3
"""A host program in Python driving RpcTestServer.Sample over the session bus (the README shows
the same for Ormlet).

It asks the program's factory for a new object, connects a sink for its events, sets a property
from inside an event handler while the server waits for the handler, and releases the object.
Needs python3-dbus and python3-gi.
"""
import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

METHOD, GET, LET = 1, 2, 4
EMPTY, STRING = 0, 8


def tagged(tag, value):
    """A value in its wire form (qv): the automation type number and the value."""
    return dbus.Struct((dbus.UInt16(tag), value), signature="qv")


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
program, class_name = "RpcTestServer", "Sample"

# The factory starts a server process of its own for us; only this connection may use its object.
factory = bus.get_object("org.zvek." + program, "/org/zvek/Rpc")
server, path = factory.CreateObject(class_name, dbus_interface="org.zvek.Rpc.Factory")
obj = dbus.Interface(bus.get_object(server, path, introspect=False), "org.zvek.Rpc.Dispatch")


class Sink(dbus.service.Object):
    """Receives the object's events: each one is an Invoke call named after the event."""

    @dbus.service.method("org.zvek.Rpc.Dispatch", in_signature="sqa(qv)", out_signature="(qv)a(u(qv))")
    def Invoke(self, name, kind, args):
        print("event", name, *[value for _, value in args])
        if name == "RequestData":
            # The server waits for this handler, and serves this call meanwhile.
            obj.Invoke("Caption", dbus.UInt16(LET), [tagged(STRING, "Set by Python")], signature="sqa(qv)")
        # No by-reference argument changed: nothing written back.
        return tagged(EMPTY, dbus.Byte(0)), dbus.Array([], signature="(u(qv))")

    @dbus.service.method("org.zvek.Rpc.Dispatch", in_signature="u")
    def Release(self, count):
        pass


sink = Sink(bus, "/sink")
obj.Advise(dbus.ObjectPath("/sink"))

loop = GLib.MainLoop()


def done(result, written):
    print("result", result[1])
    loop.quit()


def failed(error):
    print("error", error.get_dbus_name(), error.get_dbus_message())
    loop.quit()


# A call during which events come back must not block the main loop: it is made asynchronously.
obj.Invoke("Compose", dbus.UInt16(METHOD), dbus.Array([], signature="(qv)"), signature="sqa(qv)",
           reply_handler=done, error_handler=failed)
loop.run()
obj.Release(dbus.UInt32(1))
