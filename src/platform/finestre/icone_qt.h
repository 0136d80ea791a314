#pragma once

#include <QIcon>

// The calculator icon of the main window and the purchase window: a small
// drawing, the same on every desktop (and no icon-theme lookup at start-up).
QIcon iconaCalcolatrice();
