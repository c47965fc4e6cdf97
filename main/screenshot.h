#pragma once
class QString;
class QWidget;

// Saves a PNG picture of the window to the file once it has been painted, then ends the event
// loop with 0 (1 when the picture cannot be saved). For runs without a display.
void SaveScreenshotWhenPainted(QWidget* window, const QString& file);
