/*
 * Checks a container that maps types, optionally with a name, to builders or ready instances and
 * hands out shared pointers to them. Builders receive the locator, so one entry can resolve
 * another while it is being built. Each test has a locator of its own, and the numbers stored in
 * the built objects reveal which builder call made them. Wiring mistakes are expected as
 * std::logic_error, while an exception thrown inside a builder reaches the caller unchanged.
 */
#include "core/di/service_locator.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>

#include <chrono>

using namespace zqv;

namespace {

struct Counter {
    // Counts builder runs in lifetimes(); parametersArePassedOn() merely stores a computed number
    // here.
    int built = 0;
};

struct Client {
    int serial;
};

struct Screen {
    // The builders fill this struct by position, so the client has to stay first and the id
    // second; members left out keep their defaults.
    std::shared_ptr<Client> client;
    qint64 id = 0;
    QString label;
};

class Reporter {
public:
    virtual ~Reporter() = default;
    virtual QString report(const QString& text) = 0;
};

class RootReporter : public Reporter {
public:
    QString report(const QString& text) override { return QStringLiteral("root: ") + text; }
};

QCoro::Task<std::shared_ptr<Client>> openClientLater(int serial)
{
    QTimer timer;
    // Even a zero timeout fires from the event loop, so the caller gets back a task that is not
    // yet finished.
    timer.start(0);
    co_await timer; // a real suspension, as opening a file or a store is
    co_return std::make_shared<Client>(Client { serial });
}

} // namespace

class ServiceLocatorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lifetimes()
    {
        ServiceLocator locator;
        auto counter = std::make_shared<Counter>();
        // The builder holds its own share of the counter. Incrementing before use gives the first
        // client serial 1, and a second build would show up as built == 2.
        locator.registerLazySingleton<Client>([counter](ServiceLocator&) {
            return std::make_shared<Client>(Client { ++counter->built });
        });
        locator.registerFactory<Screen>(
            [](ServiceLocator& l) { return std::make_shared<Screen>(Screen { l.get<Client>() }); });

        QCOMPARE(counter->built, 0); // nothing built at registration
        const auto first = locator.get<Screen>();
        const auto second = locator.get<Screen>();
        QVERIFY(first != second); // factory: a new instance each time
        QCOMPARE(first->client, second->client); // lazy singleton: the same instance
        QCOMPARE(counter->built, 1);
        QCOMPARE(locator.get<Client>(), first->client);
    }

    void parametersArePassedOn()
    {
        ServiceLocator locator;
        locator.registerLazySingleton<Client>(
            [](ServiceLocator&) { return std::make_shared<Client>(Client { 7 }); });
        locator.registerFactoryParam<Screen, qint64>([](ServiceLocator& l, qint64 id) {
            return std::make_shared<Screen>(Screen { l.get<Client>(), id });
        });
        // With 10 and "abc" the builder yields 10 + 3 = 13, which shows that both parameters
        // arrive, and in order.
        locator.registerFactoryParam<Counter, qint64, QString>(
            [](ServiceLocator&, qint64 id, QString label) {
                return std::make_shared<Counter>(Counter { int(id + label.size()) });
            });

        // The cast matters: parameter types must match the registered ones exactly, and the plain
        // int 42 further down is refused although it would convert.
        const auto a = locator.get<Screen>(qint64(41));
        const auto b = locator.get<Screen>(qint64(42));
        QCOMPARE(a->id, 41);
        QCOMPARE(b->id, 42);
        QVERIFY(a != b);
        QCOMPARE(a->client->serial, 7);
        QCOMPARE(locator.get<Counter>(qint64(10), QStringLiteral("abc"))->built, 13);

        // Parameters of other types, or none at all, are a wiring mistake and say so.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, locator.get<Screen>(42));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, locator.get<Screen>());
        // An entry registered without parameters rejects a surplus one instead of ignoring it.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, locator.get<Client>(qint64(1)));
    }

    void namedInstancesAndBorrowedSingletons()
    {
        ServiceLocator locator;
        locator.registerFactory<QString>(
            [](ServiceLocator&) { return std::make_shared<QString>(QStringLiteral("zqv.db")); },
            QStringLiteral("StoreName"));
        QCOMPARE(*locator.getNamed<QString>(QStringLiteral("StoreName")), QStringLiteral("zqv.db"));
        // The name is part of the key, so a named registration stays invisible to an unnamed
        // lookup.
        QVERIFY(!locator.isRegistered<QString>());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, locator.get<QString>());

        // The root component registers itself under its interface; the locator only borrows it.
        RootReporter root;
        // The object lives on the stack, so the locator must not delete it through the shared
        // pointers it hands out.
        locator.registerSingleton<Reporter>(root);
        QCOMPARE(locator.get<Reporter>().get(), &root);
        QCOMPARE(locator.get<Reporter>()->report(QStringLiteral("x")), QStringLiteral("root: x"));
    }

    void awaitedRegistration()
    {
        ServiceLocator locator;
        QVERIFY(!locator.isRegistered<Client>());
        test::awaitTask(locator.registerSingletonAsync<Client>(
            [](ServiceLocator&) { return openClientLater(3); }));
        QVERIFY(locator.isRegistered<Client>());
        QCOMPARE(locator.get<Client>(), locator.get<Client>());
        QCOMPARE(locator.get<Client>()->serial, 3);
    }

    void failedAwaitedRegistrationRegistersNothing()
    {
        ServiceLocator locator;
        // The exception comes after a real suspension, so it has to travel through the task rather
        // than straight out of the registration call.
        const auto failing = [](ServiceLocator&) -> QCoro::Task<std::shared_ptr<Client>> {
            co_await openClientLater(0);
            throw std::runtime_error("cannot open");
        };
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, test::awaitTask(locator.registerSingletonAsync<Client>(failing)));
        QVERIFY(!locator.isRegistered<Client>());
    }

    void failedLazyBuildIsRetried()
    {
        ServiceLocator locator;
        auto attempts = std::make_shared<int>(0);
        locator.registerLazySingleton<Client>([attempts](ServiceLocator&) {
            // The first attempt throws and must not be stored. The second builds serial 2, and the
            // third lookup still sees 2, where another build would give 3.
            if (++*attempts == 1)
                throw std::runtime_error("not yet");
            return std::make_shared<Client>(Client { *attempts });
        });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, locator.get<Client>());
        QCOMPARE(locator.get<Client>()->serial, 2);
        QCOMPARE(locator.get<Client>()->serial, 2);
    }

    void wiringMistakes()
    {
        ServiceLocator locator;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, locator.get<Client>());
        locator.registerFactory<Client>(
            [](ServiceLocator&) { return std::make_shared<Client>(Client { 1 }); });
        // A second registration for the same type is refused even when its lifetime differs, and
        // the first one stays in force: the serial below is still 1.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
            locator.registerLazySingleton<Client>(
                [](ServiceLocator&) { return std::make_shared<Client>(Client { 2 }); }));
        QCOMPARE(locator.get<Client>()->serial, 1);
        // A null instance is rejected at registration, so the mistake surfaces there and not at a
        // later lookup.
        QVERIFY_THROWS_EXCEPTION(
            std::logic_error, locator.registerSingleton<Counter>(std::shared_ptr<Counter>()));
    }
};

ZQV_GUILESS_TEST_MAIN(ServiceLocatorTest)
#include "service_locator_test.moc"
