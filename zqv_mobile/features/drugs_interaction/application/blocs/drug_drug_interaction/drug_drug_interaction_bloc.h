#pragma once

#include "core/blocs/bloc.h"
#include "features/drugs_interaction/application/blocs/drug_drug_interaction/drug_drug_interaction_event.h"
#include "features/drugs_interaction/application/blocs/drug_drug_interaction/drug_drug_interaction_state.h"

#include <QPointer>
#include <memory>

namespace zqv {

class DrugDrugInteractionSearchBloc;
class DrugsClient;
class DrugsInteractionClient;

/// The drug checked against the catalogue drugs whose names match the search holder's term,
/// at every loaded state of it in the custom mode with a term of 3 characters or more. The
/// first page of matches is asked with page size 0, further ones 10 at a time.
///
/// The latest search wins: an older one that ends last is dropped, and so is a further page
/// asked for before it. A further page asked for again while it loads is fetched once.
/// A failed search or check is reported once and ends in a `failed` result.
class DrugDrugInteractionBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<DrugDrugInteractionEvent, DrugDrugInteractionState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    static constexpr qint64 nextPageSize = 10;
    static constexpr qsizetype minimumTermLength = 3;

    /// Follows `search` (not owned) from here on, until either closes.
    DrugDrugInteractionBloc(std::shared_ptr<DrugsClient> drugs, qint64 drugId,
        std::shared_ptr<DrugsInteractionClient> interactions,
        DrugDrugInteractionSearchBloc* search);

private:
    struct Checked {
        QList<DrugsInteraction> interactions;
        qint64 count = 0;
    };

    QCoro::Task<void> _searched();
    QCoro::Task<void> _nextRequested(DrugDrugInteractionState seen);
    /// One page of matches for `term`, each paired with the drug and checked.
    QCoro::Task<Checked> check(QString term, qint64 page, qint64 pageSize);
    QString searchTerm() const;

    std::shared_ptr<DrugsClient> m_drugs;
    qint64 m_drugId;
    std::shared_ptr<DrugsInteractionClient> m_interactions;
    QPointer<DrugDrugInteractionSearchBloc> m_search;
    /// Counts the searches; a result of an older one is dropped.
    quint64 m_generation = 0;
    /// The search whose further page is loading, if any.
    std::optional<quint64> m_pageLoadingFor;
};

} // namespace zqv
