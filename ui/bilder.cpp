#include "bilder.h"

#include <QImageReader>
#include <QPixmapCache>

// Resources in a static library are only linked in when referenced, and the
// macro must stand outside any namespace.
static void bilderEinbinden() {
    static const bool erledigt = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)erledigt;
}

namespace tervano::ui {

QPixmap bild(const char* name) {
    bilderEinbinden();
    const QString pfad = QStringLiteral(":/pictures/%1.xpm").arg(QLatin1String(name));
    QPixmap gelesen;
    if (QPixmapCache::find(pfad, &gelesen)) return gelesen;
    QImageReader leser(pfad, "xpm");
    leser.setAutoDetectImageFormat(false);
    gelesen = QPixmap::fromImage(leser.read());
    QPixmapCache::insert(pfad, gelesen);
    return gelesen;
}

} // namespace tervano::ui
