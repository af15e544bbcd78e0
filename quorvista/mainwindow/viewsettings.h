// The seven view settings: how the user left the two windows, the docks,
// and the radar view's sensor position and zoom. Each operation opens its
// own store ("Korvanex" / "ORQ_Quorvista").
#ifndef QUORVISTA_VIEWSETTINGS_H
#define QUORVISTA_VIEWSETTINGS_H

class QMainWindow;
class swplot;

namespace viewsettings {

// Writes all seven values; states with version 0.
void save(const QMainWindow &wrapper, const QMainWindow &main, const swplot &view);
// The outer window's part: its geometry and state, then the radar view's
// position and zoom through the view's own checks.
void restoreWrapper(QMainWindow &wrapper, swplot *view);
// The main window's part: its geometry and dock layout.
void restoreMain(QMainWindow &main);
// Forgets all seven, so the next start uses the built-in layout.
void removeAll();

} // namespace viewsettings

#endif
