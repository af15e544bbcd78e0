/*
 * Stores window geometry, dock layout and the radar view's position and zoom through QSettings,
 * and puts them back. No store object is shared: the functions meet only through the two store
 * names and the key strings, so a key must be spelled alike wherever it is used. A float that was
 * never saved reads as -9999, which the view takes as unset.
 */
#include "viewsettings.h"

#include "swplot.h"

#include <QMainWindow>
#include <QSettings>

namespace viewsettings {

namespace {
const char *const organisation = "Korvanex";
const char *const application = "ORQ_Quorvista";
const float unset = -9999.0f;

// removeAll walks this list, so a key that save writes must stand here too or it outlives the
// reset.
const char *const keys[] = {"main_geometry",   "main_windowState", "wrapper_geometry",
                            "wrapper_windowState", "radarsensor_posx", "radarsensor_posy",
                            "zoomfaktor"};

float readFloat(const QSettings &store, const char *key)
{
    return store.value(QLatin1String(key), unset).toFloat();
}
} // namespace

void save(const QMainWindow &wrapper, const QMainWindow &main, const swplot &view)
{
    QSettings store(organisation, application);
    store.setValue("main_geometry", main.saveGeometry());
    // The 0 must equal the version given to restoreState, which otherwise rejects the stored
    // layout.
    store.setValue("main_windowState", main.saveState(0));
    store.setValue("wrapper_geometry", wrapper.saveGeometry());
    store.setValue("wrapper_windowState", wrapper.saveState(0));
    store.setValue("radarsensor_posx", float(view.sensorPos.x()));
    store.setValue("radarsensor_posy", float(view.sensorPos.y()));
    store.setValue("zoomfaktor", view.zoom);
}

void restoreWrapper(QMainWindow &wrapper, swplot *view)
{
    QSettings store(organisation, application);
    // Without a stored value the byte array is empty; restoreGeometry then returns false and the
    // window keeps its geometry.
    wrapper.restoreGeometry(store.value("wrapper_geometry").toByteArray());
    wrapper.restoreState(store.value("wrapper_windowState").toByteArray(), 0);
    if (view)
        view->restoreViewState(readFloat(store, "radarsensor_posx"), readFloat(store, "radarsensor_posy"),
                               readFloat(store, "zoomfaktor"));
}

void restoreMain(QMainWindow &main)
{
    QSettings store(organisation, application);
    main.restoreGeometry(store.value("main_geometry").toByteArray());
    main.restoreState(store.value("main_windowState").toByteArray(), 0);
}

void removeAll()
{
    QSettings store(organisation, application);
    for (const char *key : keys)
        store.remove(QLatin1String(key));
}

} // namespace viewsettings
