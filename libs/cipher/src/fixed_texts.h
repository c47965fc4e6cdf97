#pragma once
// The class's two fixed texts. Files written by one build are read by another, so these never
// change. They only keep casual readers from seeing the texts at a glance.
#include <QByteArray>

namespace Scrivane {

// Takes the place of an empty seed (9 characters).
QByteArray defaultSeed();
// Part of the WordToPin pad (7 characters).
QByteArray classInternalText();

} // namespace Scrivane
