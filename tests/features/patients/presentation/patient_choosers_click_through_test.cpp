// The two choosers of the patient screens in the real application: the therapeutic-area
// filter of the drugs tab and the "Disease:" chooser of a department's drill-down. A tap into
// the field or on its arrow offers the whole list without a key typed; the arrow closes an
// open list again, and Esc closes it without leaving the page. The keys choose as well.
#include "support/app_session.h"

#include <QTest>
#include <QUrlQuery>
#include <QtQuickTest/quicktest.h>

using namespace zqv;
using namespace zqv::test;

class PatientChoosersClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    qint64 patientId = 0;

    QObject* boxOf(QQuickItem* field) const
    {
        return field ? field->property("suggestionBox").value<QObject*>() : nullptr;
    }

    bool boxOpen(QQuickItem* field) const
    {
        QObject* box = boxOf(field);
        return box && box->property("opened").toBool();
    }

    /// What the field's open list offers: a text suggestion's text, a record's id.
    QStringList offered(QQuickItem* field) const
    {
        QStringList keys;
        for (const QVariant& item : field->property("suggestions").toList())
            keys.append(
                item.toMap().isEmpty() ? item.toString() : item.toMap().value("id").toString());
        return keys;
    }

    /// A tap on the field's down-arrow, at its right end.
    void tapArrow(QQuickItem* field)
    {
        QQuickTest::qWaitForPolish(app.window());
        const QPointF arrow = field->mapToScene(QPointF(field->width() - 24, field->height() / 2));
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, arrow.toPoint());
    }

    /// The areas the filter can offer: the catalogue's first page (15), then the areas of the
    /// patient's drugs that it lacks.
    QStringList areasOf(qint64 patientId)
    {
        using namespace zqv::sample;
        QStringList areas;
        for (const json::value& area : app.world().list("therapeutic_areas"))
            if (areas.size() < 15)
                areas.append(textOf(area.as_object(), "name"));
        for (const json::value& taken :
            app.world().find("patients", patientId)->at("drugs").as_array()) {
            const json::object* drug = app.world().find("drugs", idOf(taken.as_object(), "drug"));
            const QString area
                = textOf(*app.world().find("therapeutic_areas", idOf(*drug, "area")), "name");
            if (!areas.contains(area))
                areas.append(area);
        }
        return areas;
    }

    /// Opens the patient list and taps its first patient; the id of the patient opened.
    qint64 openFirstPatient()
    {
        if (!app.chooseInDrawer(QStringLiteral("drawer.patient"))
            || !app.waitForTop(QStringLiteral("PatientsListRoute"))
            || !app.waitForShown(QStringLiteral("patientsList")))
            return 0;
        // The tap area of a row is its "patientLink", right inside the row.
        QQuickItem* row = app.shown(QStringLiteral("patientLink"));
        if (!row)
            return 0;
        const qint64 id = row->parentItem()->property("patient").toMap().value("id").toLongLong();
        if (!app.click(row) || !app.waitForRoute(QStringLiteral("PatientDetailsRoute"))
            || !app.settle())
            return 0;
        return id;
    }

    /// Taps the field (or its arrow): the whole list opens, no key typed.
    void tapShowsEveryChoice(QQuickItem* field, const QStringList& choices, bool onArrow)
    {
        QVERIFY(field);
        QVERIFY(!boxOpen(field));
        if (onArrow)
            tapArrow(field);
        else
            QVERIFY(app.click(field));
        QTRY_VERIFY_WITH_TIMEOUT(
            boxOpen(field) && !field->property("loading").toBool(), AppSession::patience);
        QCOMPARE(offered(field), choices);
        QVERIFY(app.waitForShown(QStringLiteral("suggestionRow")));
        QVERIFY(!app.shownWithText(QStringLiteral("No items found")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        app.resize(1200, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
    }

    void theAreaFilterOffersEveryAreaOnATap()
    {
        patientId = openFirstPatient();
        QVERIFY(patientId > 0);
        QVERIFY(app.click(QStringLiteral("patientTab_drugs")));
        QVERIFY(app.waitForShown(QStringLiteral("therapeuticAreaField")));
        QQuickItem* field = app.shown(QStringLiteral("therapeuticAreaField"));
        const QStringList areas = areasOf(patientId);

        tapShowsEveryChoice(field, areas, false);
        app.shot(QStringLiteral("patient_drugs_areas_tapped_1200"));
        // The arrow closes the open list and opens it again.
        tapArrow(field);
        QTRY_VERIFY_WITH_TIMEOUT(!boxOpen(field), AppSession::patience);
        tapShowsEveryChoice(field, areas, true);

        // A typed letter narrows the list; a pick fills the field and closes the list.
        QVERIFY(app.typeInto(QStringLiteral("therapeuticAreaField"), QStringLiteral("psych")));
        QTRY_COMPARE_WITH_TIMEOUT(
            offered(field), QStringList { QStringLiteral("Psychiatry") }, AppSession::patience);
        QVERIFY(app.click(QStringLiteral("suggestionRow")));
        QTRY_VERIFY_WITH_TIMEOUT(!boxOpen(field), AppSession::patience);
        QCOMPARE(field->property("text").toString(), QStringLiteral("Psychiatry"));

        // A tap clears the picked text and offers every area again; Esc closes the list
        // and stays on the page.
        tapShowsEveryChoice(field, areas, false);
        QCOMPARE(field->property("text").toString(), QString());
        app.key(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!boxOpen(field), AppSession::patience);
        QVERIFY(app.settle());
        QCOMPARE(app.topRoute(), QStringLiteral("PatientDetailsBody"));
        QVERIFY(app.shown(QStringLiteral("therapeuticAreaField")));

        // From the keyboard: Down offers the list, Down again chooses its first row and once
        // more its second, and Enter picks that one.
        app.key(Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(
            boxOpen(field) && !field->property("loading").toBool(), AppSession::patience);
        QCOMPARE(offered(field), areas);
        app.key(Qt::Key_Down);
        app.key(Qt::Key_Down);
        app.key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!boxOpen(field), AppSession::patience);
        QCOMPARE(field->property("text").toString(), areas.at(1));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    void theDiseaseChooserOffersEveryDiseaseOnATap()
    {
        QVERIFY(app.click(QStringLiteral("patientTab_departments")));
        QVERIFY(app.click(QStringLiteral("departmentAll")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientDepartmentDetailsContainer")));
        QVERIFY(app.waitForShown(QStringLiteral("departmentDiseaseChooser")));
        const auto asked = app.server().requestsTo(
            QStringLiteral("/api/v1/patients/%1/department-diseases/details/").arg(patientId));
        QCOMPARE(asked.size(), 1);
        const QStringList ids = QUrlQuery(QString::fromUtf8(asked.first().rawQuery))
                                    .queryItemValue(QStringLiteral("d"), QUrl::FullyDecoded)
                                    .split(u',');
        // The department's diseases as the world keeps them: the chooser offers these.
        QStringList active;
        for (const auto& id : app.world().find("departments", 1)->at("active").as_array())
            active.append(QString::number(id.to_number<qint64>()));
        QCOMPARE(ids, active);
        QQuickItem* field = app.shown(QStringLiteral("departmentDiseaseChooser"));

        tapShowsEveryChoice(field, ids, true);
        app.shot(QStringLiteral("department_diseases_tapped_1200"));
        app.key(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!boxOpen(field), AppSession::patience);
        tapShowsEveryChoice(field, ids, false);
        app.key(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!boxOpen(field), AppSession::patience);
        QVERIFY(app.settle());
        QCOMPARE(app.topRoute(), QStringLiteral("PatientDepartmentDetailsContainer"));
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(PatientChoosersClickThroughTest)

#include "patient_choosers_click_through_test.moc"
