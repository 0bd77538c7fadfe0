#pragma once

#include "core/models/value_record.h"

#include <QByteArray>
#include <QString>
#include <boost/json.hpp>

namespace zqv::test {

/// A JSON file of tests/fixtures, parsed. Fails the running test when it cannot be read.
boost::json::value loadJsonFixture(const QString& relativePath);

/// A copy of `root` with the value at `path` ("questionnaire/completed", "clinical_notes/0")
/// replaced by the JSON text `replacement`, or its key removed when `replacement` is "-".
/// An index one past the end of an array appends. An empty path replaces the root.
boost::json::value withEdit(
    const boost::json::value& root, const QString& path, const QByteArray& replacement);

/// The keys of every object inside `value`, depth first, in their order: compares the shape
/// of what a writer wrote with the answer it was read from.
QStringList keyOutline(const boost::json::value& value);

/// What decoding `json` as T gave: the value's text form, or the failing key path.
struct DecodeOutcome {
    bool decoded = false;
    QString text; // the text form of the value when decoded
    QString failingPath; // the error's key path when not
    QString error;
};

template <class T> DecodeOutcome decodeOutcome(const boost::json::value& json)
{
    try {
        return { true, textOf(fromJson<T>(json)), {}, {} };
    } catch (const DecodingError& e) {
        return { false, {}, e.path(), e.text() };
    }
}

/// A table of decoding rules, each row one edit of a sample answer: the model, the key path
/// edited, its replacement ("-": the key removed), the key path that fails the whole answer
/// (empty: it decodes) and a piece of the decoded value's text form.
void addDecodingRuleColumns();
/// A row whose edited answer decodes, its text form holding `textHas`.
void decodesRow(const char* name, const QString& model, const QString& path,
    const QByteArray& replacement, const QString& textHas);
/// A row whose edited answer fails at `failingPath`.
void failsRow(const char* name, const QString& model, const QString& path,
    const QByteArray& replacement, const QString& failingPath);
/// The verdict on one row of such a table.
void verifyDecodingRule(
    const DecodeOutcome& outcome, const QString& failingPath, const QString& textHas);

} // namespace zqv::test
