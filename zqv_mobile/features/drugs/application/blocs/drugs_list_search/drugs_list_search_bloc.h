#pragma once

#include "core/blocs/search/search_bloc.h"

namespace zqv {

/// The search term of the drug catalogue. A text made of digits only is a product code
/// typed or pasted into the box, never a drug name: it is dropped and the term stays.
class DrugsListSearchBloc : public zqv::SearchBloc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the service locator")

public:
    DrugsListSearchBloc() = default;

    /// True for a non-empty text of the digits 0 to 9 and nothing else (a line break, a
    /// blank or any other character makes it a name).
    static bool isProductCode(const QString& text);

protected:
    QCoro::Task<void> search(SearchEventSearch event) override;
};

} // namespace zqv
