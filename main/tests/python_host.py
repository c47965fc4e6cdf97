#!/usr/bin/python3
"""A host program in Python driving Ormlet.Ormlets over the session bus, as the README shows it:
it asks the program's factory for an object, names its settings folder from inside RequestData,
shows the window, asks for an icon and closes the window, printing every event it receives.
Argument: the host's folder. Needs python3-dbus and python3-gi.
"""
import sys

import dbus
import dbus.bus
import dbus.exceptions
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
folder = sys.argv[1]

factory = bus.get_object("org.zvek.Ormlet", "/org/zvek/Rpc")
server, path = factory.CreateObject("Ormlets", dbus_interface="org.zvek.Rpc.Factory")
obj = bus.get_object(server, path)
ormlets = dbus.Interface(obj, "org.zvek.Ormlet.Ormlets")
props = dbus.Interface(obj, "org.freedesktop.DBus.Properties")


def text(s):
    return dbus.Struct((dbus.UInt16(8), dbus.String(s, variant_level=1)), signature="qv")


def integer(n):
    return dbus.Struct((dbus.UInt16(2), dbus.Int16(n, variant_level=1)), signature="qv")


def shown(value):
    """A value as the host prints it: numbers (bytes and Booleans too) as decimal numbers."""
    return str(int(value)) if isinstance(value, (dbus.Byte, dbus.Boolean)) else str(value)


# Events are taken only from the connection that serves the object (`server` is its unique
# name): anyone on the bus could call the sink.
def check_sender(sender):
    if sender != server:
        raise dbus.exceptions.DBusException("not the object's server", name="org.freedesktop.DBus.Error.AccessDenied")


class Sink(dbus.service.Object):
    @dbus.service.method("org.zvek.Rpc.Dispatch", in_signature="sqa(qv)", out_signature="(qv)a(u(qv))",
                         sender_keyword="sender")
    def Invoke(self, event, kind, args, sender=None):
        check_sender(sender)
        print("event", event, *[shown(value) for _, value in args])
        if event == "RequestData":
            props.Set("org.zvek.Ormlet.Ormlets", "ApName", text("PyHost"))
            props.Set("org.zvek.Ormlet.Ormlets", "ApPath", text(folder))
        return dbus.Struct((dbus.UInt16(0), dbus.Byte(0)), signature="qv"), dbus.Array([], signature="(u(qv))")

    @dbus.service.method("org.zvek.Rpc.Dispatch", in_signature="u", sender_keyword="sender")
    def Release(self, count, sender=None):
        check_sender(sender)


Sink(bus, "/sink")
dbus.Interface(obj, "org.zvek.Rpc.Dispatch").Advise(dbus.ObjectPath("/sink"))

loop = GLib.MainLoop()
# Events come back while each call runs: the calls must not block the main loop.
# Another connection posing as the server: its event is refused.
intruder = dbus.bus.BusConnection(dbus.bus.BUS_SESSION)
steps = [
    lambda done: intruder.get_object(bus.get_unique_name(), "/sink").Invoke(
        "Inserted", dbus.UInt16(1), [text("x")], dbus_interface="org.zvek.Rpc.Dispatch",
        reply_handler=lambda *_: (print("intruder accepted"), done()),
        error_handler=lambda e: (print("intruder refused", e.get_dbus_name()), done())),
    lambda done: ormlets.ShowOrmletsDialog(reply_handler=done, error_handler=failed),
    lambda done: ormlets.RequestProgramIcon(integer(101), reply_handler=done, error_handler=failed),
    lambda done: ormlets.BeGone(reply_handler=done, error_handler=failed),
]


def failed(error):
    print("error", error.get_dbus_name(), error.get_dbus_message())
    loop.quit()


def next_step(*_):
    if steps:
        steps.pop(0)(next_step)
    else:
        loop.quit()


next_step()
loop.run()
dbus.Interface(obj, "org.zvek.Rpc.Dispatch").Release(dbus.UInt32(1))
