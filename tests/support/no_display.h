#pragma once
// Displays that are not there, for the tests of programs started without one. Link with
// ormlet_test_display.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <vector>

namespace testdisplay {

// An X display number that this test program holds for as long as the object lives, so that no X
// server can be there: the lock file /tmp/.X<n>-lock that X servers honour, and both sockets a
// client tries, the abstract "@/tmp/.X11-unix/X<n>" and the file /tmp/.X11-unix/X<n> (where that
// folder is).

class HeldDisplay {
public:
    enum class Answer {
        Refuses, // no server: every connection is refused
        Never,   // a frozen server: connections are taken and never answered
    };
    // One of each, held until this test program ends.
    static const HeldDisplay& refusing();
    static const HeldDisplay& frozen();

    explicit HeldDisplay(Answer answer);
    ~HeldDisplay();
    HeldDisplay(const HeldDisplay&) = delete;
    HeldDisplay& operator=(const HeldDisplay&) = delete;

    // ":<n>", for DISPLAY.
    QString name() const { return QStringLiteral(":%1").arg(number_); }

private:
    bool hold(int number, Answer answer);
    void release();

    int number_ = -1;
    int abstractSocket_ = -1;
    int fileSocket_ = -1;
};

// The ways a program started with this environment finds no display to draw on: DISPLAY not set
// or empty, DISPLAY naming a display where no server answers or one whose server takes the
// connection and never answers (both held), a Wayland display without an X display, also where
// Qt is pointed at Wayland, X named in capitals, lists that fall back from X to offscreen, and
// a screen that an X server (an Xvfb of the test program's own) does not have.
struct NoDisplay {
    const char* what;
    QString told; // what a program says of it: "DISPLAY is not set", "the X display :N does not answer"
    QProcessEnvironment environment;
};
std::vector<NoDisplay> noDisplays();

// A program that exists to show windows, started by a person in each way of noDisplays() (with
// `input` on its standard input): it says why on stderr ("<name>: no display to show its windows
// on: <told>") and ends with status 1, never by a signal or a wait.
void expectEndsWithoutADisplay(const QString& program, const QStringList& arguments = {}, const QByteArray& input = {});

} // namespace testdisplay
