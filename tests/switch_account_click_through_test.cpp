// "Switch account" in the real application: a clinician is signed in with a patient's page
// open when the confirmation link of another account reaches the application (as a later
// start hands it over); after "Switch account" none of the clinician's pages, holders or
// captured photos is left, nothing more is asked for the clinician's patient, and the new
// account starts on its own landing page.
#include "core/services/desktop_deep_link_source.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/drugs/data/files/captured_photos.h"
#include "router/stack_router.h"
#include "support/app_session.h"

#include <QFile>
#include <QPointer>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// The clinician's patient whose page is open: the world's Maria Alvarez.
constexpr qint64 clinicianPatient = 101;
const QString unconfirmedEmail = QStringLiteral("unconfirmed@corvantis.example");

QString capturedPhoto()
{
    const QString path = CapturedPhotos::shared().newFile(QStringLiteral("jpg"));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("photo") > 0 ? path : QString();
}

/// The names of every page of `router` and of the routers nested in them.
QStringList allPages(const StackRouter* router)
{
    QStringList names;
    for (const RoutePage* page : router->pages()) {
        names << page->name();
        if (page->childRouter())
            names << allPages(page->childRouter());
    }
    return names;
}

} // namespace

class SwitchAccountClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

    QString signedInEmail() const
    {
        const auto* state = std::get_if<AuthAuthenticated>(&app.authBloc()->state());
        return state ? state->user.email : QString();
    }

private Q_SLOTS:
    void initTestCase() { ZQV_START_APP(app); }

    void aConfirmationLinkSwitchesToAFreshStack()
    {
        app.resize(700, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.patient")));
        QVERIFY(app.waitForRoute(QStringLiteral("PatientsRouter")));
        RoutePage* section = app.innerRouter()->pages().last();
        QVERIFY(section->childRouter()->pushNamed(QStringLiteral("PatientDetailsRouter"), {},
            { QVariantMap { { "name", QStringLiteral("PatientDetailsRoute") },
                { "fields", QVariantMap { { "patientId", clinicianPatient } } } } }));
        QVERIFY(app.waitForRoute(QStringLiteral("PatientDetailsRoute")));
        const QPointer<RoutePage> clinicianStack = app.mainRouter()->pages().first();
        const QPointer<RoutePage> patientPage = section;
        const QString photo = capturedPhoto();
        QVERIFY(QFile::exists(photo));
        app.shot(QStringLiteral("switch_account_before_700"));

        const std::optional<QString> key = app.backend().confirmationKeyOf(unconfirmedEmail);
        QVERIFY(key);
        // The world's confirmation link on the host of the build's settings, which the
        // application takes links from.
        QUrl link(sample::SampleBackend::confirmationLink(*key));
        link.setHost(QStringLiteral("api.corvantis.example"));
        QVERIFY(DesktopDeepLinkSource::handOver(link.toString()));
        QVERIFY(app.waitForShown(QStringLiteral("replaceSignInMessage")));
        app.shot(QStringLiteral("switch_account_asked_700"));
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("replaceSignInButton")));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return signedInEmail() == unconfirmedEmail
                    && app.mainRouter()->pages().first() != clinicianStack.data();
            },
            AppSession::patience));
        QVERIFY(app.settle());
        QVERIFY(QTest::qWaitFor(
            [&] { return clinicianStack.isNull() && patientPage.isNull(); }, AppSession::patience));
        app.shot(QStringLiteral("switch_account_after_700"));

        QCOMPARE(app.mainRouter()->pages().size(), 1);
        QCOMPARE(app.mainRouter()->pages().first()->name(), QStringLiteral("AuthorizedRoute"));
        const QStringList pages = allPages(app.mainRouter());
        QVERIFY2(!pages.contains(u"PatientsRouter") && !pages.contains(u"PatientDetailsRoute"),
            qPrintable(pages.join(u' ')));
        QCOMPARE(app.innerRouter()->pages().size(), 1); // the new account's landing page
        // The link confirmed the account in the world.
        QVERIFY(app.world().accountByEmail(unconfirmedEmail)->at("confirmed").as_bool());
        QVERIFY(!QFile::exists(photo));
        for (const RecordedRequest& request : app.server().requests())
            QVERIFY2(!request.path.contains(QStringLiteral("/%1/").arg(clinicianPatient)),
                qPrintable(request.path));

        // A plain sign-out (the drawer's entry) takes the account's photos along too.
        const QString later = capturedPhoto();
        QVERIFY(QFile::exists(later));
        app.authBloc()->add(AuthLogoutRequested {});
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));
        QVERIFY(!QFile::exists(later));
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(SwitchAccountClickThroughTest)

#include "switch_account_click_through_test.moc"
