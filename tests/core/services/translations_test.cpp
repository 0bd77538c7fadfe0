#include "core/services/translations.h"

#include <QTest>

using namespace zqv;

class TranslationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableFromJson()
    {
        const auto table = Translations::parse(R"({"button.ok":"OK","drawer":{"home":"HOME"},"n":1})");
        QCOMPARE(table.value("button.ok"), QStringLiteral("OK"));
        QCOMPARE(table.value("drawer.home"), QStringLiteral("HOME"));
        QVERIFY(!table.contains("n"));
        QVERIFY(Translations::parse("not json").isEmpty());
        QVERIFY(Translations::parse("[1]").isEmpty());
    }

    void shippedTableAndUnknownKeys()
    {
        QVERIFY(Translations::instance().isLoaded());
        QCOMPARE(translate("button.ok"), QStringLiteral("OK"));
        QCOMPARE(translate("SIGN UP"), QStringLiteral("SIGN UP"));
        QVERIFY(!Translations::instance().load(QStringLiteral("xx")));
        QCOMPARE(translate("button.ok"), QStringLiteral("button.ok"));
        QVERIFY(Translations::instance().load());
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "translations_test.moc"
