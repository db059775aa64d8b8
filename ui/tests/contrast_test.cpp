// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of both windows, rendered under the standard light palette,
// Fusion's and a dark one, must stand out from what lies under it; under the
// dark one so must the drawings on the picture buttons.
#include "farben.h"
#include "fenster.h"
#include "fonts.h"

#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <memory>
#include <optional>
#include <span>

namespace {

using tervano::ui::kontrast;

// A widespread dark scheme: window #222020, base #3d3d3d, buttons #424245,
// white text, blue highlight.
QPalette dunklePalette() {
    QPalette p;
    p.setColor(QPalette::WindowText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
    p.setColor(QPalette::Light, QColor(0x97, 0x97, 0x97));
    p.setColor(QPalette::Midlight, QColor(0x5e, 0x5c, 0x5b));
    p.setColor(QPalette::Dark, QColor(0x30, 0x2f, 0x2e));
    p.setColor(QPalette::Mid, QColor(0x4a, 0x49, 0x47));
    p.setColor(QPalette::Text, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::BrightText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::ButtonText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    p.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    p.setColor(QPalette::Shadow, QColor(0xe7, 0xe4, 0xe0));
    p.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
    p.setColor(QPalette::HighlightedText, QColor(0xf9, 0xf9, 0xf9));
    return p;
}

QPalette standardPalette(const char* stil) {
    const std::unique_ptr<QStyle> s(QStyleFactory::create(QString::fromLatin1(stil)));
    return s->standardPalette();
}

// A text in a window picture: the colour most of the area has is its
// background; the pixel that differs most from it is the ink.
struct Messung {
    QColor grund;
    QColor tinte;
    int tintenPixel = 0; // pixels clearly off the background
};

Messung miss(const QImage& bild, const QRect& bereich) {
    QHash<QRgb, int> anzahl;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            ++anzahl[bild.pixel(x, y)];
    Messung m;
    int meiste = 0;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        if (it.value() > meiste) {
            meiste = it.value();
            m.grund = QColor::fromRgb(it.key());
        }
    double bester = 1;
    m.tinte = m.grund;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it) {
        const double k = kontrast(QColor::fromRgb(it.key()), m.grund);
        if (k > 1.5) m.tintenPixel += it.value();
        if (k > bester) {
            bester = k;
            m.tinte = QColor::fromRgb(it.key());
        }
    }
    return m;
}

// Where a widget's text stands, in the coordinates of its window.
QRect imFenster(const QWidget* w, const QRect& r) {
    return QRect(w->mapTo(w->window(), r.topLeft()), r.size());
}

struct Text {
    QString name;
    QRect bereich;
};

QList<Text> texteDesHauptfensters(const TestFenster& f) {
    QList<Text> texte;
    const auto innen = [](const QWidget* w, int rand) {
        return imFenster(w, w->rect().adjusted(rand, rand, -rand, -rand));
    };
    for (const char* name : {"Text2", "Speicher", "P3d2_0", "P3d2_1", "LFormel", "LMeldung"})
        texte.append({QString::fromLatin1(name), innen(f.kind(name), 3)});
    for (QPushButton* taste : f.form->findChildren<QPushButton*>())
        if (!taste->text().trimmed().isEmpty())
            texte.append({taste->objectName(), innen(taste, 3)});
    // The selected and an unselected entry of the function list.
    QListWidget* liste = f.list1();
    for (int zeile : {0, 1}) {
        const QRect r = liste->visualItemRect(liste->item(zeile)).adjusted(1, 1, -1, -1);
        texte.append({QStringLiteral("List1 row %1").arg(zeile), imFenster(liste->viewport(), r)});
    }
    // The memory frame's caption.
    auto* rahmen = f.kind<QGroupBox>("Frame2");
    QStyleOptionGroupBox opt;
    opt.initFrom(rahmen);
    opt.text = rahmen->title();
    opt.textAlignment = rahmen->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.lineWidth = 1;
    const QRect titel = rahmen->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                        QStyle::SC_GroupBoxLabel, rahmen);
    texte.append({QStringLiteral("Frame2 caption"), imFenster(rahmen, titel)});
    return texte;
}

QList<Text> texteDesInfoFensters(fInfo* info) {
    QList<Text> texte;
    for (QLabel* l : info->findChildren<QLabel*>()) {
        // Not the picture, and not the title: its grey (128) is the layout's
        // own and reaches 4.5:1 on no light background at all (3.9:1 on
        // white); it is large, decorative type.
        if (l->text().isEmpty() || l->objectName() == QLatin1String("lblTitle")) continue;
        texte.append({l->objectName(), imFenster(l, l->rect())});
    }
    return texte;
}

void pruefe(QWidget* fenster, const QList<Text>& texte) {
    const QImage bild = fenster->grab().toImage();
    for (const Text& t : texte) {
        const QRect bereich = t.bereich.intersected(bild.rect());
        QVERIFY2(!bereich.isEmpty(), qPrintable(t.name));
        const Messung m = miss(bild, bereich);
        QVERIFY2(m.tintenPixel >= 4, qPrintable(t.name + QStringLiteral(": no text drawn")));
        const double k = kontrast(m.tinte, m.grund);
        QVERIFY2(k >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                          .arg(t.name, m.tinte.name(), m.grund.name())
                                          .arg(k, 0, 'f', 2)));
    }
}

void pruefeBeide(const TestFenster& f) {
    pruefe(f.form, texteDesHauptfensters(f));
    pruefe(fInfo::offen(), texteDesInfoFensters(fInfo::offen()));
}

// The weakest place of a picture button's drawing as it is painted: every
// pixel of the picture's outline (an opaque pixel beside a transparent one),
// in its painted colour, against the face painted beside it. The outline is
// what meets the face: the light fills inside it (green, yellow) stand
// against the outline, and where a drawing runs off the picture's edge (the
// tip of the tick on "Berechne") it is cut there, not outlined. A focus
// frame is no face. The picture is where the grabbed button shows the most
// of its opaque pixels unchanged.
struct Umriss {
    QColor zeichnung;
    QColor flaeche;
    double kontrast = 21;
};

std::optional<Umriss> schwaechsterUmriss(QPushButton* taste) {
    const QImage bild =
        taste->icon().pixmap(taste->iconSize(), 1).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage gemalt = taste->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const auto deckend = [&bild](QPoint p) { return qAlpha(bild.pixel(p)) != 0; };
    const auto gleich = [&](QPoint p, QPoint lage) {
        return (bild.pixel(p) & RGB_MASK) == (gemalt.pixel(lage + p) & RGB_MASK);
    };
    int zeichnungsPixel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            zeichnungsPixel += deckend({x, y});
    QPoint lage;
    int besteTreffer = 0;
    for (int dy = 0; dy + bild.height() <= gemalt.height(); ++dy)
        for (int dx = 0; dx + bild.width() <= gemalt.width(); ++dx) {
            int treffer = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    treffer += deckend({x, y}) && gleich({x, y}, {dx, dy});
            if (treffer > besteTreffer) {
                besteTreffer = treffer;
                lage = {dx, dy};
            }
        }
    // A focus frame may cover a few of them.
    if (zeichnungsPixel == 0 || besteTreffer < zeichnungsPixel * 9 / 10) return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(taste);
    if (taste->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (taste->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    const QRect fokus =
        taste->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, taste);
    const auto aufDemFokusrahmen = [&](QPoint p) {
        return taste->hasFocus() && fokus.contains(p) && !fokus.adjusted(1, 1, -1, -1).contains(p);
    };
    Umriss schwaechster;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QPoint p(x, y);
            if (!deckend(p) || !gleich(p, lage)) continue;
            for (const QPoint schritt :
                 {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint daneben = p + schritt;
                if (!bild.rect().contains(daneben) || deckend(daneben) ||
                    aufDemFokusrahmen(lage + daneben))
                    continue;
                const QColor zeichnung = QColor::fromRgb(gemalt.pixel(lage + p));
                const QColor flaeche = QColor::fromRgb(gemalt.pixel(lage + daneben));
                const double k = kontrast(zeichnung, flaeche);
                if (k < schwaechster.kontrast) schwaechster = {zeichnung, flaeche, k};
            }
        }
    return schwaechster;
}

// The picture buttons of the main window and of the about window.
constexpr const char* bildtasten[] = {"Berechne", "Clear", "Ende", "AltWert", "Command3"};
constexpr const char* bildtastenDesInfoFensters[] = {"Ende"};

// What the guidelines ask of a drawing against what lies beside it.
void pruefeBilder(const QWidget* fenster, std::span<const char* const> namen) {
    for (const char* name : namen) {
        const QString n = fenster->objectName() + u'/' + QLatin1String(name);
        auto* taste = kind<QPushButton>(fenster, name);
        QVERIFY2(taste && !taste->icon().isNull(), name);
        const std::optional<Umriss> u = schwaechsterUmriss(taste);
        QVERIFY2(u, qPrintable(n + QStringLiteral(": picture not found")));
        QVERIFY2(u->kontrast >= 3, qPrintable(QStringLiteral("%1: picture's %2 beside %3 is %4:1")
                                                  .arg(n, u->zeichnung.name(), u->flaeche.name())
                                                  .arg(u->kontrast, 0, 'f', 2)));
    }
}

void pruefeBilderBeider(const TestFenster& f) {
    pruefeBilder(f.form, bildtasten);
    pruefeBilder(fInfo::offen(), bildtastenDesInfoFensters);
}

} // namespace

class KontrastTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { tervano::ui::registriereSchriften(); }
    void cleanup() { f.schliesse(); }

    void contrastFormulaGivesTheGuidelinesValues();
    void everyTextStandsOutFromItsBackground_data();
    void everyTextStandsOutFromItsBackground();
    void picturesStandOutUnderADarkScheme_data();
    void picturesStandOutUnderADarkScheme();
    void lightSchemeKeepsTheLaidOutColours();
    void switchingTheSchemeKeepsEveryTextReadable();

  private:
    void oeffneBeide(const QString& stil, const QPalette& palette);
    void wechslePalette(const QPalette& palette);
    void pruefeBildtastenFlaeche(const QColor& flaeche);
    TestFenster f;
};

void KontrastTest::contrastFormulaGivesTheGuidelinesValues() {
    // Values of the guidelines' formula, worked out by hand.
    QCOMPARE(qRound(kontrast(Qt::black, Qt::white) * 100), 2100);
    QCOMPARE(qRound(kontrast(Qt::white, Qt::white) * 100), 100);
    // Blue on the light grey of the two labels: 0.5271 + 0.05 over 0.0722 + 0.05.
    QCOMPARE(qRound(kontrast(QColor(0, 0, 255), QColor(192, 192, 192)) * 100), 472);
}

void KontrastTest::oeffneBeide(const QString& stil, const QPalette& palette) {
    QApplication::setStyle(QStyleFactory::create(stil));
    QApplication::setPalette(palette);
    QVERIFY(f.oeffne());
    f.text2()->setText(QStringLiteral("12345"));
    f.speicher()->setText(QStringLiteral(" 678"));
    // Something in both lines at the bottom.
    QTest::keyClick(f.text2(), Qt::Key_Return);
    f.text2()->setText(QStringLiteral("12345"));
    f.list1()->setCurrentRow(0);
    QVERIFY(oeffneInfo());
}

void KontrastTest::everyTextStandsOutFromItsBackground_data() {
    QTest::addColumn<QString>("stil");
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << "Windows" << standardPalette("Windows");
    QTest::newRow("Fusion") << "Fusion" << standardPalette("Fusion");
    QTest::newRow("dark") << "Windows" << dunklePalette();
    QTest::newRow("dark, Fusion") << "Fusion" << dunklePalette();
}

void KontrastTest::everyTextStandsOutFromItsBackground() {
    QFETCH(QString, stil);
    QFETCH(QPalette, palette);
    oeffneBeide(stil, palette);
    pruefeBeide(f);
}

void KontrastTest::picturesStandOutUnderADarkScheme_data() {
    QTest::addColumn<QString>("stil");
    QTest::newRow("dark") << "Windows";
    QTest::newRow("dark, Fusion") << "Fusion";
}

void KontrastTest::picturesStandOutUnderADarkScheme() {
    // Under a light scheme they stay as drawn (the red "alt" on the classic
    // grey #d4d0c8 is 2.6:1).
    QFETCH(QString, stil);
    oeffneBeide(stil, dunklePalette());
    pruefeBilderBeider(f);
}

void KontrastTest::lightSchemeKeepsTheLaidOutColours() {
    // Under a light scheme nothing is changed: the scheme's own base, window
    // and button colours, with the layout's text colours on them.
    const QPalette hell = standardPalette("Windows");
    oeffneBeide(QStringLiteral("Windows"), hell);
    QCOMPARE(f.text2()->palette().color(QPalette::Base), hell.color(QPalette::Base));
    QCOMPARE(f.text2()->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(fInfo::offen()->palette().color(QPalette::Window), hell.color(QPalette::Window));
    pruefeBildtastenFlaeche(hell.color(QPalette::Button));
}

void KontrastTest::switchingTheSchemeKeepsEveryTextReadable() {
    // Switching the scheme while the windows are open keeps them readable,
    // and switching back gives the light scheme's own colours again.
    oeffneBeide(QStringLiteral("Windows"), standardPalette("Windows"));
    wechslePalette(dunklePalette());
    QCOMPARE(f.form->palette().color(QPalette::Window), dunklePalette().color(QPalette::Window));
    pruefeBeide(f);
    pruefeBilderBeider(f);
    const QPalette hell = standardPalette("Windows");
    wechslePalette(hell);
    QCOMPARE(fInfo::offen()->palette().color(QPalette::Window), hell.color(QPalette::Window));
    QCOMPARE(f.text2()->palette().color(QPalette::Base), hell.color(QPalette::Base));
    pruefeBildtastenFlaeche(hell.color(QPalette::Button));
}

void KontrastTest::wechslePalette(const QPalette& palette) {
    // The windows hear of a new application palette through posted events,
    // as they do when the desktop's scheme changes.
    QApplication::setPalette(palette);
    QCoreApplication::sendPostedEvents();
}

void KontrastTest::pruefeBildtastenFlaeche(const QColor& flaeche) {
    for (const char* name : bildtasten)
        QCOMPARE(f.taste(name)->palette().color(QPalette::Button), flaeche);
    for (const char* name : bildtastenDesInfoFensters)
        QCOMPARE(kind<QPushButton>(fInfo::offen(), name)->palette().color(QPalette::Button),
                 flaeche);
}

QTEST_MAIN(KontrastTest)
#include "contrast_test.moc"
