// Replays the fuzz corpus (tests/fuzz/corpus/MODEL/*) through the decoders of the fuzz target,
// under the sanitizers of the test build: every answer must decode or be refused as its name
// says ("accepted-…", "refused-…"), and what decodes must print and read back equal.
#include "fuzz/decoded_models.h"
#include "support/test_main.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace zqv::fuzz;

namespace {

QDir corpusDir()
{
    return QDir(zqv::test::sourceDir() + QStringLiteral("/tests/fuzz/corpus"));
}

const DecodedModel* modelNamed(const QString& name)
{
    for (const DecodedModel& model : decodedModels) {
        if (name == QLatin1String(model.name))
            return &model;
    }
    return nullptr;
}

} // namespace

class ModelCorpusReplayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The table and the folders name the same models, each with answers to replay.
    void everyModelHasAnswersAndEveryFolderAModel()
    {
        const QDir corpus = corpusDir();
        QVERIFY2(corpus.exists(), qPrintable(corpus.path()));
        for (const DecodedModel& model : decodedModels) {
            const QDir folder(corpus.filePath(QLatin1String(model.name)));
            QVERIFY2(!folder.entryList(QDir::Files).isEmpty(), model.name);
        }
        for (const QString& name : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY2(modelNamed(name), qPrintable(name + QStringLiteral(": no such model")));
    }

    void replaysEveryAnswer_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("path");
        const QDir corpus = corpusDir();
        QVERIFY2(corpus.exists(), qPrintable(corpus.path()));
        for (const QString& model : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir folder(corpus.filePath(model));
            for (const QString& answer : folder.entryList(QDir::Files))
                QTest::newRow(qPrintable(model + u'/' + answer))
                    << model << folder.filePath(answer);
        }
    }

    void replaysEveryAnswer()
    {
        QFETCH(QString, model);
        QFETCH(QString, path);
        const DecodedModel* decoder = modelNamed(model);
        QVERIFY(decoder);
        const QString name = QFileInfo(path).fileName();
        QVERIFY2(name.startsWith(QStringLiteral("accepted-")) || name.startsWith(u"refused-"),
            "an answer's name starts with accepted- or refused-");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const bool accepted = name.startsWith(QStringLiteral("accepted-"));
        try {
            QCOMPARE(decoder->decode(file.readAll()) == Decoding::Decoded, accepted);
        } catch (const ModelFault& fault) {
            QFAIL(fault.what());
        }
    }
};

ZQV_GUILESS_TEST_MAIN(ModelCorpusReplayTest)
#include "model_corpus_replay_test.moc"
