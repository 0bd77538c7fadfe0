#pragma once

#include <QStringView>

namespace zqv {

/// Whether `text`, once lower-cased, is an e-mail address: a dot-atom or quoted local part,
/// "@", and a domain of labels with a last label that begins and ends with a letter.
/// Runs in time linear in the text (no backtracking).
bool isEmailAddress(QStringView text);

} // namespace zqv
