// Catalogue files that are odd or cannot be read, as the window meets them at
// start-up: each gives its one message, or none, and the window opens over
// what was read before it and the generated defaults.
#include "UiTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimerEvent>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace halvorn;
using namespace halvorn::ui;
using namespace halvorn::ui::testing;

namespace {

// ---------------------------------------------------------------- message boxes

// Every message box shown while the object lives, as "title: text", each
// answered with Enter as soon as its own event loop runs.
class MessageRecorder : public QObject {
public:
    MessageRecorder() { startTimer(0); }
    const QStringList& Messages() const { return messages_; }

private:
    void timerEvent(QTimerEvent*) override {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages_ << box->windowTitle() + QStringLiteral(": ") + box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    }

    QStringList messages_;
};

// The messages that a main window's start-up shows for the catalogue at `path`.
QStringList StartUpMessages(const QString& path) {
    MessageRecorder recorder;
    MDIFormMain window(path);
    return recorder.Messages();
}

QString ReadError(int error) {
    return QStringLiteral("Error: Error during file read: %1.")
        .arg(QString::fromLocal8Bit(std::strerror(error)));
}

QString SectionName(int kind, int angle) {
    return QString::fromLatin1(kind == KindRing ? "ring" : "cone") +
           QString::fromStdString(AngleName(angle));
}

// What the file changed in the catalogue: for each kind and fraction its
// count where that is not 50, then every entry that is not a generated
// default, as "ring4-4[51] 4-4rin66.dat 66 67".
QStringList CatalogueChanges() {
    QStringList changes;
    for (int kind = 1; kind <= KindCount; ++kind) {
        for (int angle = 1; angle <= AngleCount; ++angle) {
            const QString section = SectionName(kind, angle);
            const int count = ShapeCounts[kind][angle];
            if (count != DefaultShapes) {
                changes << QStringLiteral("%1 count %2").arg(section).arg(count);
            }
            for (int slot = 1; slot <= count; ++slot) {
                const ShapeRecord& entry = Shapes[kind][angle][slot];
                if (!entry.IsNew) {
                    changes << QStringLiteral("%1[%2] %3 %4 %5")
                                   .arg(section)
                                   .arg(slot)
                                   .arg(QString::fromStdString(entry.Name.Text()).trimmed())
                                   .arg(entry.Inner)
                                   .arg(entry.Outer);
                }
            }
        }
    }
    return changes;
}

} // namespace

class BadCatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void catalogueFile_data();
    void catalogueFile();
    void catalogueUnreadable();
    void catalogueEndless();
    void tenThousandSections_data();
    void tenThousandSections();
};

// ---------------------------------------------------------------- catalogue files

void BadCatalogueTest::catalogueFile_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("changes");
    // A tab separates nothing: the line is one long name without radii.
    QTest::newRow("tabs between the fields")
        << QByteArray("[ring4-4]\r\n4-4ring1.dat 1 2\r\n4-4rin66.dat 66 67\r\n"
                      "4-4ring2.dat\t2\t3\r\n4-4ring3.dat 3 4\r\n")
        << QStringList({"Warning: Sorry, radius (0) cannot be zero or negative."})
        << QStringList({"ring4-4 count 51", "ring4-4[1] 4-4ring1.dat 1 2",
                        "ring4-4[51] 4-4rin66.dat 66 67"});
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF[ring4-4]\r\n4-4ring1.dat 1 2\r\n") << QStringList()
        << QStringList({"ring4-4[1] 4-4ring1.dat 1 2"});
    QTest::newRow("a line beyond the limit")
        << QByteArray("[ring4-4]\r\n4-4ring1.dat 1 2\r\n") + QByteArray(3 << 20, '9') +
               QByteArray("\r\n4-4ring3.dat 3 4\r\n")
        << QStringList({"Error: Error during file read: line 3 is longer than 1048576 bytes."})
        << QStringList({"ring4-4[1] 4-4ring1.dat 1 2"});
}

void BadCatalogueTest::catalogueFile() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, changes);
    const Catalogue file(text);
    QCOMPARE(StartUpMessages(file.Path()), messages);
    QCOMPARE(CatalogueChanges(), changes);
}

void BadCatalogueTest::catalogueUnreadable() {
    if (geteuid() == 0) {
        QSKIP("running as root, where file permissions do not deny reading");
    }
    const Catalogue file("[ring4-4]\r\n4-4ring1.dat 1 2\r\n");
    QVERIFY(QFile::setPermissions(file.Path(), QFileDevice::WriteOwner));
    QCOMPARE(StartUpMessages(file.Path()), QStringList({ReadError(EACCES)}));
    QCOMPARE(CatalogueChanges(), QStringList());
}

// A catalogue that never ends, such as a link to /dev/zero: one message,
// then the window opens over the defaults.
void BadCatalogueTest::catalogueEndless() {
    if (!QFile::exists(QStringLiteral("/dev/zero"))) {
        QSKIP("no /dev/zero here");
    }
    MessageRecorder recorder;
    MDIFormMain window(QStringLiteral("/dev/zero"));
    QCOMPARE(recorder.Messages(),
             QStringList({"Error: Error during file read: line 1 is longer than 1048576 bytes."}));
    QCOMPARE(CatalogueChanges(), QStringList());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// Sections for every kind and fraction in turn, each with one data line.
void BadCatalogueTest::tenThousandSections_data() {
    QTest::addColumn<bool>("append");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("count");
    QTest::newRow("replacing defaults") << false << QStringList() << 50;
    // The first kind and fraction to reach its 451st appended entry ends
    // the loading; by then every one holds 450.
    QTest::newRow("appending") << true
                               << QStringList(
                                      {"Warning: Sorry, maximum number of 500 shapes reached."})
                               << 500;
}

void BadCatalogueTest::tenThousandSections() {
    QFETCH(bool, append);
    QFETCH(QStringList, messages);
    QFETCH(int, count);
    const int sections = 10000;
    const int kinds = KindCount * AngleCount;
    QByteArray text;
    for (int i = 0; i < sections; ++i) {
        const int combination = i % kinds;
        const int inner = append ? 60 : (i / kinds) % DefaultShapes + 1;
        text += "[" +
                SectionName(combination / AngleCount + 1, combination % AngleCount + 1).toLatin1() +
                "]\r\n";
        text += QByteArray("s") + QByteArray::number(i) + ".dat " + QByteArray::number(inner) +
                " " + QByteArray::number(inner + 1) + "\r\n";
    }
    const Catalogue file(text);
    QCOMPARE(StartUpMessages(file.Path()), messages);
    for (int kind = 1; kind <= KindCount; ++kind) {
        for (int angle = 1; angle <= AngleCount; ++angle) {
            QCOMPARE(int{ShapeCounts[kind][angle]}, count);
            const int first = append ? DefaultShapes + 1 : 1;
            for (int slot = first; slot <= count; ++slot) {
                QVERIFY(!Shapes[kind][angle][slot].IsNew);
            }
        }
    }
}

QTEST_MAIN(BadCatalogueTest)
#include "BadCatalogueTest.moc"
