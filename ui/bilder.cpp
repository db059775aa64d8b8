// SPDX-License-Identifier: GPL-3.0-or-later
#include "bilder.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <cstring>

// The drawings are XPM, which is C source: compiled in, they are read by
// Qt's own XPM reader without looking for image plugins, and nothing has to
// be unpacked from a resource first.
namespace {
#include "../resources/pictures/altwert.xpm"
#include "../resources/pictures/altwert@2x.xpm"
#include "../resources/pictures/berechne.xpm"
#include "../resources/pictures/berechne@2x.xpm"
#include "../resources/pictures/clear.xpm"
#include "../resources/pictures/clear@2x.xpm"
#include "../resources/pictures/computer.xpm"
#include "../resources/pictures/computer@2x.xpm"
#include "../resources/pictures/ende.xpm"
#include "../resources/pictures/ende@2x.xpm"
#include "../resources/pictures/gluehbirne.xpm"
#include "../resources/pictures/gluehbirne@2x.xpm"
#include "../resources/pictures/info.xpm"
#include "../resources/pictures/info@2x.xpm"
#include "../resources/pictures/logo.xpm"
#include "../resources/pictures/logo@2x.xpm"
#include "../resources/pictures/rechner.xpm"
#include "../resources/pictures/rechner@2x.xpm"
#include "../resources/pictures/speicher.xpm"
#include "../resources/pictures/speicher@2x.xpm"

struct Zeichnung {
    const char* name;
    const char* const* klein; // 32 x 32
    const char* const* gross; // 64 x 64
};

constexpr Zeichnung zeichnungen[] = {
    {"altwert", altwert_xpm, altwert_2x_xpm}, {"berechne", berechne_xpm, berechne_2x_xpm},
    {"clear", clear_xpm, clear_2x_xpm},       {"computer", computer_xpm, computer_2x_xpm},
    {"ende", ende_xpm, ende_2x_xpm},          {"gluehbirne", gluehbirne_xpm, gluehbirne_2x_xpm},
    {"info", info_xpm, info_2x_xpm},          {"logo", logo_xpm, logo_2x_xpm},
    {"rechner", rechner_xpm, rechner_2x_xpm}, {"speicher", speicher_xpm, speicher_2x_xpm},
};
} // namespace

namespace tervano::ui {

namespace {

// The pictures' own size in device pixels at a pixel ratio of 1.
constexpr int grundGroesse = 32;

QPixmap lese(const char* name, bool gross) {
    // Cached under the path its file has among the pictures.
    const QString schluessel =
        QStringLiteral(":/pictures/%1%2.xpm").arg(QLatin1String(name), gross ? u"@2x" : u"");
    QPixmap gelesen;
    if (QPixmapCache::find(schluessel, &gelesen)) return gelesen;
    for (const Zeichnung& z : zeichnungen)
        if (std::strcmp(z.name, name) == 0) gelesen = QPixmap(gross ? z.gross : z.klein);
    gelesen.setDevicePixelRatio(gross ? 2 : 1);
    QPixmapCache::insert(schluessel, gelesen);
    return gelesen;
}

class BildEngine final : public QIconEngine {
  public:
    explicit BildEngine(const char* name) : name_(name) {}

    QPixmap pixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State) override {
        const QSize ziel = actualSize(groesse, modus, QIcon::Off);
        const bool gross = ziel.width() > grundGroesse;
        QPixmap p = lese(name_, gross);
        p.setDevicePixelRatio(1);
        if (p.size() != ziel && !ziel.isEmpty())
            p = p.scaled(ziel, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (modus == QIcon::Disabled || modus == QIcon::Selected) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            p = QApplication::style()->generatedIconPixmap(modus, p, &option);
        }
        return p;
    }

    void paint(QPainter* maler, const QRect& r, QIcon::Mode modus, QIcon::State zustand) override {
        const qreal dpr =
            maler->device() ? maler->device()->devicePixelRatioF() : qApp->devicePixelRatio();
        QPixmap p = pixmap((QSizeF(r.size()) * dpr).toSize(), modus, zustand);
        p.setDevicePixelRatio(dpr);
        maler->drawPixmap(r, p);
    }

    // Square, as the drawings are.
    QSize actualSize(const QSize& groesse, QIcon::Mode, QIcon::State) override {
        const int seite = qMin(groesse.width(), groesse.height());
        return {seite, seite};
    }

    // The large drawing is offered only where a screen can use it, so that
    // at a pixel ratio of 1 nothing reads it (a window system takes every
    // offered size for the window icon).
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> groessen{{grundGroesse, grundGroesse}};
        if (qApp->devicePixelRatio() > 1) groessen.append({2 * grundGroesse, 2 * grundGroesse});
        return groessen;
    }

    QString key() const override { return QStringLiteral("tervano-bild"); }
    QIconEngine* clone() const override { return new BildEngine(name_); }

  private:
    const char* name_;
};

// Paints a label's picture in its place; QLabel's own painting would
// smooth a stretched picture and knows only one pixel density.
class BildMaler final : public QObject {
  public:
    BildMaler(QLabel* label, const char* name) : QObject(label), name_(name) {}

    bool eventFilter(QObject* objekt, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        auto* label = static_cast<QLabel*>(objekt);
        QPainter maler(label);
        const QPixmap p = bild(name_, label->devicePixelRatioF());
        const QRect r = label->contentsRect();
        if (label->hasScaledContents()) {
            // No smoothing: every pixel keeps its colour from the palette.
            maler.setRenderHint(QPainter::SmoothPixmapTransform, false);
            maler.drawPixmap(r, p);
        } else {
            label->style()->drawItemPixmap(
                &maler, r, QStyle::visualAlignment(label->layoutDirection(), label->alignment()),
                p);
        }
        return true;
    }

  private:
    const char* name_;
};

} // namespace

QPixmap bild(const char* name) {
    return lese(name, false);
}

QPixmap bild(const char* name, qreal pixelVerhaeltnis) {
    return lese(name, pixelVerhaeltnis > 1);
}

QIcon symbol(const char* name) {
    return QIcon(new BildEngine(name));
}

void zeigeBild(QLabel* label, const char* name) {
    label->setPixmap(bild(name));
    label->installEventFilter(new BildMaler(label, name));
}

} // namespace tervano::ui
