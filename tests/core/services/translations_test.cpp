/*
 * Checks the lookup that turns a key into shown text: the parser on small literals, the table
 * shared by the whole process, and the application's sources against the English file. The shared
 * table is changed by one case, which loads the default again before it ends. The last case reads
 * the source tree from disk, so new keys are covered without being listed here.
 */
#include "core/services/translations.h"
#include "support/test_main.h"
#include "support/test_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

using namespace zqv;

class TranslationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableFromJson()
    {
        // Nested objects are flattened with dots, so "home" inside "drawer" becomes "drawer.home".
        // A value that is not text, like the number under "n", is left out.
        const auto table
            = Translations::parse(R"({"button.ok":"OK","drawer":{"home":"HOME"},"n":1})");
        QCOMPARE(table.value("button.ok"), QStringLiteral("OK"));
        QCOMPARE(table.value("drawer.home"), QStringLiteral("HOME"));
        QVERIFY(!table.contains("n"));
        // Broken JSON and a top level that is not an object both give an empty table, not an
        // exception.
        QVERIFY(Translations::parse("not json").isEmpty());
        QVERIFY(Translations::parse("[1]").isEmpty());
    }

    void shippedTableAndUnknownKeys()
    {
        QVERIFY(Translations::instance().isLoaded());
        QCOMPARE(translate("button.ok"), QStringLiteral("OK"));
        QCOMPARE(translate("SIGN UP"), QStringLiteral("SIGN UP"));
        // A failed load does not keep the old table: "button.ok" has no text afterwards and comes
        // back as the key itself, as any unknown key does.
        QVERIFY(!Translations::instance().load(QStringLiteral("xx")));
        QCOMPARE(translate("button.ok"), QStringLiteral("button.ok"));
        QVERIFY(Translations::instance().load());
        QCOMPARE(translate("list.empty"), QStringLiteral("No items found"));
    }

    // Every key that the application's QML or C++ hands to the lookup as a literal, or that
    // QML hands to a part as a `…Key` property (`emptyKey: "list.empty"`), has an English
    // text: a missing one would show the key itself.
    void everyNamedKeyHasAText()
    {
        QFile file(zqv::test::sourceDir() + QStringLiteral("/assets/translations/en.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto table = Translations::parse(file.readAll());
        QVERIFY(!table.isEmpty());

        // Accepts a bare literal, one with the u prefix and one inside QStringLiteral; group 1 is
        // the key. The leading \b keeps names that merely end in "translate" from matching, and a
        // literal with a backslash in it is not matched.
        static const QRegularExpression call(
            QStringLiteral("\\btranslate\\(\\s*(?:QStringLiteral\\(\\s*|u)?\"([^\"\\\\]+)\""));
        static const QRegularExpression keyProperty(
            QStringLiteral("\\b\\w+Key:\\s*\"([^\"\\\\]+)\""));
        // Keeps every key found, good or missing. Without it, a wrong folder or a pattern that
        // matches nothing would leave the missing list empty and pass.
        QStringList named;
        QStringList missing;
        QDirIterator files(zqv::test::sourceDir() + QStringLiteral("/zqv_mobile"),
            { QStringLiteral("*.qml"), QStringLiteral("*.cpp"), QStringLiteral("*.h") },
            QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile source(files.next());
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(source.readAll());
            // Run once per pattern on the current file's text. A key such as "a.b." passes when at
            // least one key in the table begins with it; any other key must be there in full.
            const auto check = [&](const QRegularExpression& pattern) {
                for (auto m = pattern.globalMatch(text); m.hasNext();) {
                    const QString key = m.next().captured(1);
                    named << key;
                    // A literal ending in a dot begins keys made at run time ("a.b." + mode).
                    const bool found = key.endsWith(u'.') ? std::ranges::any_of(table.keys(),
                                           [&](const QString& k) { return k.startsWith(key); })
                                                          : table.contains(key);
                    if (!found)
                        missing << QFileInfo(source).fileName() + QStringLiteral(": ") + key;
                }
            };
            check(call);
            // The "name: value" form is QML's way to set a property, so C++ files are searched for
            // calls only.
            if (source.fileName().endsWith(u".qml"))
                check(keyProperty);
        }
        // The scan finds what is there, by either route.
        QVERIFY(named.contains(u"button.ok"));
        QVERIFY(named.contains(u"drugs.list.empty"));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }
};

ZQV_GUILESS_TEST_MAIN(TranslationsTest)
#include "translations_test.moc"
