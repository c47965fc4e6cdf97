#pragma once
class QWidget;

// Makes the window topmost (onTop) or a normal window placed above the other normal windows;
// either way it is shown and keeps its place and size.
void KeepOnTop(QWidget* window, bool onTop);
