// SPDX-License-Identifier: GPL-3.0-or-later
// The about window: its texts from the identity record, its layout, fonts,
// colours and pictures, and opening, reopening and closing.

#include "bilder.h"
#include "fenster.h"
#include "qtext.h"

#include <appidentity.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <string>

using namespace Qt::StringLiterals;

using tervano::ui::qtext;

namespace {

// Counts the top-level widgets that are fInfo windows and visible. A window that is closed but not
// yet deleted is hidden, so it is not counted.
int offeneInfoFenster() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<fInfo*>(w) && w->isVisible()) ++n;
    return n;
}

// The rights line as the window shows it.
QString rechte() {
    return QStringLiteral("\u00A9 ") + qtext(tervano::AppIdentity.LegalCopyright);
}

// Lets Qt finish what close() left for later (the deletion of the window).
void aufraeumen() {
    // close() on a window with WA_DeleteOnClose only schedules its deletion, so this sends the
    // posted DeferredDelete events now; only after that do QPointer checks in the tests see the
    // window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each private slot is a Qt Test function, run in declaration order by QTEST_MAIN. A *_data slot
// feeds rows to the slot of the same name, and cleanup runs after every function and row.
class TstFInfo : public QObject {
    Q_OBJECT

  private slots:
    // Closes whichever about window is open and flushes its deletion. This way each test's first
    // opening builds a fresh window, and notOpenUntilAskedFor finds none.
    void cleanup() {
        if (fInfo* w = fInfo::offen()) w->close();
        aufraeumen();
    }

    // The version is composed from three numbers joined by dots with no padding; for example 2, 10
    // and 3 give "2.10.3". It must match the build's TERVANO_TEST_VERSION macro.
    void identityRecordHoldsTheProgramsValues() {
        using tervano::AppIdentity;
        QCOMPARE(qtext(AppIdentity.Title), titel());
        QCOMPARE(QStringLiteral("%1.%2.%3")
                     .arg(AppIdentity.Major)
                     .arg(AppIdentity.Minor)
                     .arg(AppIdentity.Revision),
                 QString::fromUtf8(TERVANO_TEST_VERSION));
        QCOMPARE(qtext(AppIdentity.FileDescription), beschreibung());
        QCOMPARE(qtext(AppIdentity.Comments), stand());
        QCOMPARE(qtext(AppIdentity.FileVersion), QString::fromUtf8(TERVANO_TEST_VERSION_TEXT));
        QVERIFY(!AppIdentity.LegalCopyright.empty());
        QVERIFY(!AppIdentity.CompanyName.empty());
    }

    // Both the static lookup and a scan of visible top-level windows must find nothing before any
    // opening.
    void notOpenUntilAskedFor() {
        QCOMPARE(fInfo::offen(), nullptr);
        QCOMPARE(offeneInfoFenster(), 0);
    }

    void showsTheProgramsIdentity() {
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), infoTitel());
        QCOMPARE(kind<QLabel>(w, "lblTitle")->text(), titel());
        QCOMPARE(kind<QLabel>(w, "lblVersion")->text(), versionszeile());
        QCOMPARE(kind<QLabel>(w, "lblDescription")->text(), beschreibung());
        QCOMPARE(kind<QLabel>(w, "lbCopy")->text(), rechte());
        QCOMPARE(kind<QLabel>(w, "lbCopy2")->text(), stand());
    }

    void compositionRules_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("comments");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("copy");
        // What screen readers read under the title: the lines that are not
        // empty, one after the other.
        QTest::addColumn<QString>("gelesen");

        QTest::newRow("numbers unpadded")
            << u"Rechner"_s << 2 << 10 << 3 << u"D"_s << u"R"_s << u"C"_s
            << QStringLiteral("Über Rechner...") << u"Version 2.10.3"_s << QStringLiteral("© R")
            << QStringLiteral("Version 2.10.3, D, © R, C");
        // Numbers print as signed decimals: -1 stays "-1", and 32767, the largest int16, survives
        // the cast below unchanged.
        QTest::newRow("zero and negative")
            << u"T"_s << -1 << 0 << 32767 << u""_s << u""_s << u""_s << QStringLiteral("Über T...")
            << u"Version -1.0.32767"_s << QStringLiteral("© ")
            << QStringLiteral("Version -1.0.32767, © ");
        // With every text empty, the fixed parts remain. The read description then keeps only the
        // version and the lone "© ", because empty lines are dropped before joining.
        QTest::newRow("empty texts keep the fixed parts")
            << u""_s << 0 << 0 << 0 << u""_s << u""_s << u""_s << QStringLiteral("Über ...")
            << u"Version 0.0.0"_s << QStringLiteral("© ") << QStringLiteral("Version 0.0.0, © ");
        // Blanks are kept everywhere: the title " A " gives "Über  A ..." with two spaces, and the
        // joined description keeps the blanks next to each comma.
        QTest::newRow("nothing trimmed")
            << u" A "_s << 1 << 1 << 0 << u" d "_s << u" r "_s << u" c "_s
            << QStringLiteral("Über  A ...") << u"Version 1.1.0"_s << QStringLiteral("©  r ")
            << QStringLiteral("Version 1.1.0,  d , ©  r ,  c ");
        QTest::newRow("non-ASCII kept")
            << QStringLiteral("Größe") << 1 << 2 << 3 << QStringLiteral("Maß")
            << QStringLiteral("Müller") << QStringLiteral("Stand: 1.1.2000")
            << QStringLiteral("Über Größe...") << u"Version 1.2.3"_s << QStringLiteral("© Müller")
            << QStringLiteral("Version 1.2.3, Maß, © Müller, Stand: 1.1.2000");
    }

    void compositionRules() {
        QFETCH(QString, title);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, description);
        QFETCH(QString, rights);
        QFETCH(QString, comments);
        QFETCH(QString, caption);
        QFETCH(QString, version);
        QFETCH(QString, copy);
        QFETCH(QString, gelesen);

        // The record below holds views of these strings, so the UTF-16 copies live in locals until
        // the test ends.
        const std::u16string t = title.toStdU16String(), d = description.toStdU16String(),
                             r = rights.toStdU16String(), c = comments.toStdU16String();
        // The last three text fields are left empty; no row expects any text from them.
        const tervano::AppIdentityRecord id{t,
                                            static_cast<std::int16_t>(major),
                                            static_cast<std::int16_t>(minor),
                                            static_cast<std::int16_t>(revision),
                                            d,
                                            r,
                                            c,
                                            u"",
                                            u"",
                                            u""};
        // Opens with oeffnen and then overwrites the texts through setzeTexte, so what is checked
        // is composition from id rather than from the program's own record.
        fInfo* w = fInfo::oeffnen();
        QVERIFY(w);
        w->setzeTexte(id);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(kind<QLabel>(w, "lblVersion")->text(), version);
        QCOMPARE(kind<QLabel>(w, "lblTitle")->text(), title);
        QCOMPARE(kind<QLabel>(w, "lblDescription")->text(), description);
        QCOMPARE(kind<QLabel>(w, "lbCopy")->text(), copy);
        QCOMPARE(kind<QLabel>(w, "lbCopy2")->text(), comments);
        // The dialog's accessible description is the non-empty lines under the title, joined by ",
        // ".
        QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description), gelesen);
    }

    // A second oeffnen must return the same window without composing it again. The overwritten
    // version text and title stay in place, and only one about window is visible.
    void secondOpeningOnlyBringsItToTheFront() {
        fInfo* erstes = oeffneInfo();
        QVERIFY(erstes);
        // A text that composing would overwrite.
        kind<QLabel>(erstes, "lblVersion")->setText(QStringLiteral("unverändert"));
        erstes->setWindowTitle(QStringLiteral("unverändert"));
        fInfo* zweites = fInfo::oeffnen();
        QCOMPARE(zweites, erstes);
        QCOMPARE(offeneInfoFenster(), 1);
        QCOMPARE(kind<QLabel>(zweites, "lblVersion")->text(), QStringLiteral("unverändert"));
        QCOMPARE(zweites->windowTitle(), QStringLiteral("unverändert"));
        QVERIFY(zweites->isVisible());
    }

    // After close and deferred deletion, the next opening builds a new window whose texts are
    // composed afresh. The "alt" set on the old one must not appear.
    void reopeningComposesAgain() {
        QPointer<fInfo> erstes = oeffneInfo();
        QVERIFY(erstes);
        kind<QLabel>(erstes, "lblVersion")->setText(QStringLiteral("alt"));
        erstes->close();
        QCOMPARE(fInfo::offen(), nullptr);
        aufraeumen();
        QVERIFY(erstes.isNull()); // destroyed, nothing survives

        fInfo* zweites = oeffneInfo();
        QVERIFY(zweites);
        QCOMPARE(kind<QLabel>(zweites, "lblVersion")->text(), versionszeile());
        QCOMPARE(zweites->windowTitle(), infoTitel());
    }

    void reopeningRightAfterClosingGivesANewWindow() {
        // Before Qt has deleted the closed window, opening must not revive it.
        QPointer<fInfo> erstes = oeffneInfo();
        QVERIFY(erstes);
        erstes->close();
        // Between close() and deletion the old object still exists. oeffnen must create another
        // window rather than hand the old one back, and after the deletion offen() points at the
        // new window.
        fInfo* zweites = fInfo::oeffnen();
        QVERIFY(zweites != erstes.data());
        QVERIFY(zweites->isVisible());
        aufraeumen();
        QVERIFY(erstes.isNull());
        QCOMPARE(fInfo::offen(), zweites);
    }

    // Two ways of closing: a mouse click on the Ende button, or a direct close() call.
    void endButtonAndCloseCommandDestroyTheWindow_data() {
        QTest::addColumn<bool>("perEndeKnopf");
        QTest::newRow("end button") << true;
        QTest::newRow("close command") << false;
    }

    // Either way offen() is null at once, before deletion. The QPointer turns null only after
    // aufraeumen has flushed the deferred delete.
    void endButtonAndCloseCommandDestroyTheWindow() {
        QFETCH(bool, perEndeKnopf);
        QPointer<fInfo> w = oeffneInfo();
        QVERIFY(w);
        if (perEndeKnopf)
            QTest::mouseClick(kind<QPushButton>(w, "Ende"), Qt::LeftButton);
        else
            QVERIFY(w->close());
        QCOMPARE(fInfo::offen(), nullptr);
        aufraeumen();
        QVERIFY(w.isNull());
        QCOMPARE(offeneInfoFenster(), 0);
    }

    void keysOnTheFocusedEndButtonClose_data() {
        // As on any focused command button, Space and Enter press it.
        QTest::addColumn<int>("taste");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    // The key is sent to the Ende button after it is given focus. Each of the three keys must
    // leave no open about window and lead to its deletion.
    void keysOnTheFocusedEndButtonClose() {
        QFETCH(int, taste);
        QPointer<fInfo> w = oeffneInfo();
        QVERIFY(w);
        auto* ende = kind<QPushButton>(w, "Ende");
        ende->setFocus();
        QTest::keyClick(ende, static_cast<Qt::Key>(taste));
        QCOMPARE(fInfo::offen(), nullptr);
        aufraeumen();
        QVERIFY(w.isNull());
    }

    // Only a plain Escape closes. With Shift held, offen() still returns the same window.
    void escapeClosesAsTheEndButtonDoes() {
        QPointer<fInfo> w = oeffneInfo();
        QVERIFY(w);
        // Shift+Esc is no Esc; the window stays.
        QTest::keyClick(kind<QPushButton>(w, "Ende"), Qt::Key_Escape, Qt::ShiftModifier);
        QCOMPARE(fInfo::offen(), w.data());
        QTest::keyClick(kind<QPushButton>(w, "Ende"), Qt::Key_Escape);
        QCOMPARE(fInfo::offen(), nullptr);
        aufraeumen();
        QVERIFY(w.isNull());
    }

    void screenReadersGetADialogWithItsTexts() {
        // What a screen reader reads when the window opens: a dialog, its
        // title, and the lines under the title as its description.
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        QAccessibleInterface* fenster = QAccessible::queryAccessibleInterface(w);
        QVERIFY(fenster);
        QCOMPARE(fenster->role(), QAccessible::Dialog);
        QCOMPARE(fenster->text(QAccessible::Name), infoTitel());
        QCOMPARE(fenster->text(QAccessible::Description),
                 versionszeile() + QStringLiteral(", ") + beschreibung() + QStringLiteral(", ") +
                     rechte() + QStringLiteral(", ") + stand());
    }

    // The role column holds the QAccessible enum as an int and is compared as an int below.
    void eachLineCanBeReadOnItsOwn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rolle");
        QTest::addColumn<QString>("text");
        // The title stays a label: it is part of the window's name. The
        // lines under it are paragraphs, so that a screen reader takes the
        // description rather than those of them that it deems long enough.
        QTest::newRow("lblTitle") << u"lblTitle"_s << int(QAccessible::StaticText) << titel();
        QTest::newRow("lblVersion")
            << u"lblVersion"_s << int(QAccessible::Paragraph) << versionszeile();
        QTest::newRow("lblDescription")
            << u"lblDescription"_s << int(QAccessible::Paragraph) << beschreibung();
        QTest::newRow("lbCopy") << u"lbCopy"_s << int(QAccessible::Paragraph) << rechte();
        QTest::newRow("lbCopy2") << u"lbCopy2"_s << int(QAccessible::Paragraph) << stand();
    }

    void eachLineCanBeReadOnItsOwn() {
        QFETCH(QString, name);
        QFETCH(int, rolle);
        QFETCH(QString, text);
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        QAccessibleInterface* zeile =
            QAccessible::queryAccessibleInterface(w->findChild<QLabel*>(name));
        QVERIFY(zeile);
        // The line's interface must be a child of the window's interface, so a screen reader can
        // reach each line by walking the dialog.
        QVERIFY(QAccessible::queryAccessibleInterface(w)->indexOfChild(zeile) >= 0);
        QCOMPARE(int(zeile->role()), rolle);
        QCOMPARE(zeile->text(QAccessible::Name), text);
    }

    // Compares the frame's centre with the centre of the screen's available area, not of the whole
    // screen.
    void opensCentredOnTheScreen() {
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        const QRect rahmen = w->frameGeometry();
        const QPoint mitte = w->screen()->availableGeometry().center();
        // Odd differences in size leave half a pixel to either side.
        QVERIFY2((rahmen.center() - mitte).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4, screen centre %5,%6")
                                .arg(rahmen.x())
                                .arg(rahmen.y())
                                .arg(rahmen.width())
                                .arg(rahmen.height())
                                .arg(mitte.x())
                                .arg(mitte.y())));
    }

    // Ende must be the focus widget with StrongFocus, and every other child must have NoFocus.
    void endButtonHoldsTheFocus() {
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        auto* ende = kind<QPushButton>(w, "Ende");
        QVERIFY(ende);
        QCOMPARE(w->focusWidget(), ende);
        QCOMPARE(ende->focusPolicy(), Qt::StrongFocus);
        // Nothing else takes the focus, so Tab cannot move it away.
        for (QWidget* k : w->findChildren<QWidget*>())
            if (k != ende) QVERIFY2(k->focusPolicy() == Qt::NoFocus, qPrintable(k->objectName()));
    }

    // WA_DeleteOnClose, checked here, is why close() leads to deletion in the other tests. There
    // must be no parent and no modality, so the main window stays usable while this one is open.
    void nonModalWithoutOwner() {
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), nullptr);
        QVERIFY(w->isWindow());
        QCOMPARE(w->windowModality(), Qt::NonModal);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    }

    // Equal minimum and maximum sizes fix the size at 384 by 196. The title bar keeps its title
    // but has no minimise or maximise button.
    void windowFrame() {
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        QCOMPARE(w->size(), QSize(384, 196));
        // The user cannot resize it.
        QCOMPARE(w->minimumSize(), QSize(384, 196));
        QCOMPARE(w->maximumSize(), QSize(384, 196));
        const Qt::WindowFlags f = w->windowFlags();
        QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        QVERIFY(f & Qt::WindowTitleHint);
    }

    // Both the maximise request and the resize are refused through the equal minimum and maximum
    // sizes; after events are processed the window is not maximised and keeps its size.
    void cannotBeMaximisedNorResized() {
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        // As a window manager may ask for it, whatever the title bar offers.
        w->showMaximized();
        QCoreApplication::processEvents();
        QVERIFY(!w->isMaximized());
        QCOMPARE(w->size(), QSize(384, 196));
        w->resize(500, 300);
        QCOMPARE(w->size(), QSize(384, 196));
    }

    void layout_data() {
        // Places and sizes in pixels: the layout's twips divided by 15.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("soll");
        // Integer division truncates: 480/15 is 32, 5085/15 is 339 and 225/15 is 15. The layout
        // test then allows one pixel either way.
        QTest::newRow("lblTitle") << u"lblTitle"_s << QRect(480 / 15, 0, 5085 / 15, 600 / 15);
        QTest::newRow("lblVersion")
            << u"lblVersion"_s << QRect(1800 / 15, 660 / 15, 3900 / 15, 225 / 15);
        QTest::newRow("lblDescription")
            << u"lblDescription"_s << QRect(1800 / 15, 990 / 15, 4020 / 15, 585 / 15);
        QTest::newRow("lbCopy") << u"lbCopy"_s << QRect(1830 / 15, 1560 / 15, 3570 / 15, 255 / 15);
        QTest::newRow("lbCopy2") << u"lbCopy2"_s
                                 << QRect(1830 / 15, 1830 / 15, 3795 / 15, 495 / 15);
        QTest::newRow("Image1") << u"Image1"_s << QRect(120 / 15, 720 / 15, 1530 / 15, 1410 / 15);
        QTest::newRow("Ende") << u"Ende"_s << QRect(5040 / 15, 2220 / 15, 600 / 15, 600 / 15);
    }

    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, soll);
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        // Each control must be a direct child of the window, so its geometry is in the window's
        // own coordinates.
        auto* k = w->findChild<QWidget*>(name);
        QVERIFY(k);
        QCOMPARE(k->parentWidget(), static_cast<QWidget*>(w));
        const QRect ist = k->geometry();
        // A one-pixel tolerance per value covers rounding that differs from the truncating
        // division in the data rows.
        const auto nah = [](int a, int b) { return qAbs(a - b) <= 1; };
        QVERIFY2(nah(ist.x(), soll.x()) && nah(ist.y(), soll.y()) &&
                     nah(ist.width(), soll.width()) && nah(ist.height(), soll.height()),
                 qPrintable(QStringLiteral("%1: %2,%3 %4x%5")
                                .arg(name)
                                .arg(ist.x())
                                .arg(ist.y())
                                .arg(ist.width())
                                .arg(ist.height())));
    }

    // The row with an empty name checks the window's own font. The point sizes are fractional
    // values such as 9.75 and 8.25.
    void fonts_data() {
        QTest::addColumn<QString>("name"); // empty: the window itself
        QTest::addColumn<QString>("familie");
        QTest::addColumn<double>("punkte");
        QTest::addColumn<bool>("fett");
        QTest::addColumn<bool>("kursiv");
        // The layout's "MS Sans Serif" as Liberation Sans, its "Times New
        // Roman" as Liberation Serif.
        const QString sans = u"Liberation Sans"_s;
        QTest::newRow("window") << u""_s << sans << 9.75 << true << false;
        QTest::newRow("lblTitle") << u"lblTitle"_s << u"Liberation Serif"_s << 26.25 << true
                                  << true;
        QTest::newRow("lblVersion") << u"lblVersion"_s << sans << 9.75 << true << false;
        QTest::newRow("lblDescription") << u"lblDescription"_s << sans << 8.25 << true << false;
        QTest::newRow("lbCopy") << u"lbCopy"_s << sans << 9.75 << false << false;
        QTest::newRow("lbCopy2") << u"lbCopy2"_s << sans << 8.25 << true << false;
    }

    void fonts() {
        QFETCH(QString, name);
        QFETCH(QString, familie);
        QFETCH(double, punkte);
        QFETCH(bool, fett);
        QFETCH(bool, kursiv);
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        QWidget* k = name.isEmpty() ? w : w->findChild<QWidget*>(name);
        QVERIFY(k);
        const QFont f = k->font();
        QCOMPARE(f.family(), familie);
        // QCOMPARE on doubles compares fuzzily, so 9.75 matches despite floating-point storage.
        QCOMPARE(f.pointSizeF(), punkte);
        QCOMPARE(f.bold(), fett);
        QCOMPARE(f.italic(), kursiv);
        // What the font system actually picked keeps weight and slant.
        const QFontInfo gewaehlt(f);
        QCOMPARE(gewaehlt.bold(), fett);
        QCOMPARE(gewaehlt.italic(), kursiv);
    }

    // The substitutes registered for the layout's serif family must include the expected serif
    // family. The chosen family is compared only where that family is installed, so systems
    // without it still pass.
    void titleHasASerifStandIn() {
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        const QStringList ersatz = QFont::substitutes(QStringLiteral("Times New Roman"));
        QVERIFY(ersatz.contains(QStringLiteral("Liberation Serif"), Qt::CaseInsensitive));
        const QString gewaehlt = QFontInfo(kind<QLabel>(w, "lblTitle")->font()).family();
        if (QFontDatabase::families().contains(QStringLiteral("Liberation Serif")))
            QCOMPARE(gewaehlt, QStringLiteral("Liberation Serif"));
    }

    void coloursAndAlignment() {
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        // Labels with no colour of their own must show the palette's WindowText. The title must be
        // a mid grey and the description black.
        const QColor standard = w->palette().color(QPalette::WindowText);
        const QMap<QString, QColor> farben{
            {QStringLiteral("lblTitle"), QColor(128, 128, 128)},
            {QStringLiteral("lblVersion"), standard},
            {QStringLiteral("lblDescription"), QColor(0, 0, 0)},
            {QStringLiteral("lbCopy"), standard},
            {QStringLiteral("lbCopy2"), standard},
        };
        // Failure messages carry the label's name, and the map visits the labels sorted by name.
        for (auto it = farben.cbegin(); it != farben.cend(); ++it) {
            auto* l = w->findChild<QLabel*>(it.key());
            QVERIFY(l);
            QVERIFY2(l->palette().color(QPalette::WindowText) == it.value(), qPrintable(it.key()));
            // See-through, wrapping at blanks, top-aligned.
            QVERIFY2(!l->autoFillBackground(), qPrintable(it.key()));
            QVERIFY2(l->wordWrap(), qPrintable(it.key()));
            const Qt::Alignment soll =
                (it.key() == QStringLiteral("lblTitle") ? Qt::AlignHCenter : Qt::AlignLeft) |
                Qt::AlignTop;
            // The masks strip any other alignment flags before the compare: the title is centred
            // horizontally, the others are left-aligned, and all sit at the top.
            QVERIFY2((l->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) == soll,
                     qPrintable(it.key()));
        }
    }

    void pictures() {
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        // Loads from the Qt resource prefix ":/pictures/" and converts to ARGB32, so comparisons
        // see pixel values regardless of each file's stored format.
        const auto bild = [](const char* datei) {
            QImage i(QStringLiteral(":/pictures/") + QString::fromLatin1(datei));
            return i.convertToFormat(QImage::Format_ARGB32);
        };
        // Guards the compare below: a missing resource on both sides would give two null images
        // that compare equal.
        QVERIFY(!bild("computer.xpm").isNull());

        auto* image1 = kind<QLabel>(w, "Image1");
        QVERIFY(image1->hasScaledContents());
        QCOMPARE(image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 bild("computer.xpm"));

        auto* ende = kind<QPushButton>(w, "Ende");
        // The button has no text, so its tooltip and accessible name carry its meaning.
        QCOMPARE(ende->toolTip(), QStringLiteral("Ende"));
        QCOMPARE(ende->accessibleName(), QStringLiteral("Ende"));
        QVERIFY(ende->text().isEmpty());
        QCOMPARE(ende->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
                 bild("ende.xpm"));
        QCOMPARE(w->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
                 bild("gluehbirne.xpm"));
    }

    void logoInTheCorner() {
        fInfo* w = oeffneInfo();
        QVERIFY(w);
        const QImage logo =
            QImage(QStringLiteral(":/pictures/logo.xpm")).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(logo.size(), QSize(32, 32));
        // The grab renders the whole window. Logo pixel (x, y) is compared with the grab's pixel
        // (x, y), so the logo must sit unscaled in the top-left corner.
        const QImage bild = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(bild.width() >= 384);
        // Every opaque pixel of the logo appears unscaled at the same place.
        int verglichen = 0;
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width(); ++x)
                if (qAlpha(logo.pixel(x, y)) == 255) {
                    QVERIFY2(bild.pixel(x, y) == logo.pixel(x, y),
                             qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
                    ++verglichen;
                }
        QVERIFY(verglichen > 0);
    }

    void agreesWithTheCompiledVersionBlock() {
        QFile f(QStringLiteral(TERVANO_VERSIONBLOCK_DUMP));
        QVERIFY2(f.exists(), "the version block was not read back (resources.versionblock)");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QMap<QString, QString> block;
        // Reads "key=value" lines from a file made at build time. A line without '=' or starting
        // with it is skipped, and the value is everything after the first '='.
        for (const QByteArray& zeile : f.readAll().split('\n')) {
            const QString z = QString::fromUtf8(zeile);
            const auto gleich = z.indexOf(QLatin1Char('='));
            if (gleich > 0) block.insert(z.left(gleich), z.mid(gleich + 1));
        }
        // file_version must have four numbers; the window shows the first three, and the fourth
        // must be "0".
        const QStringList nummern = block.value(QStringLiteral("file_version")).split(u'.');
        QCOMPARE(nummern.size(), 4);

        fInfo* w = oeffneInfo();
        QVERIFY(w);
        const QString produkt = block.value(QStringLiteral("ProductName"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Über ") + produkt + QStringLiteral("..."));
        QCOMPARE(kind<QLabel>(w, "lblTitle")->text(), produkt);
        // The title must equal both ProductName and InternalName.
        QCOMPARE(kind<QLabel>(w, "lblTitle")->text(), block.value(QStringLiteral("InternalName")));
        QCOMPARE(kind<QLabel>(w, "lblVersion")->text(),
                 QStringLiteral("Version ") + nummern.mid(0, 3).join(u'.'));
        QCOMPARE(nummern.at(3), QStringLiteral("0"));
        QCOMPARE(kind<QLabel>(w, "lblDescription")->text(),
                 block.value(QStringLiteral("FileDescription")));
        QCOMPARE(kind<QLabel>(w, "lbCopy")->text(),
                 QStringLiteral("\u00A9 ") + block.value(QStringLiteral("LegalCopyright")));
        QCOMPARE(kind<QLabel>(w, "lbCopy2")->text(), block.value(QStringLiteral("Comments")));
        // The block's text form is not what the window shows.
        QCOMPARE(block.value(QStringLiteral("FileVersion")),
                 QString::fromUtf8(TERVANO_TEST_VERSION_TEXT));
    }
};

// QTEST_MAIN creates the QApplication that widgets need and runs every test slot of TstFInfo.
QTEST_MAIN(TstFInfo)
#include "about_window_test.moc"
