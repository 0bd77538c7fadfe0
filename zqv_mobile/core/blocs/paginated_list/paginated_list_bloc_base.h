#pragma once

#include "core/blocs/bloc_base.h"
#include "core/blocs/paginated_list/paginated_list_model.h"

namespace zqv {

/// What QML reads of any paged list, whatever its item type: the rows to draw, the state's
/// case and numbers, and `settled` for a pull-to-refresh to stop on.
class PaginatedListBlocBase : public zqv::BlocBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Paged lists are created in C++")
    Q_PROPERTY(zqv::PaginatedListModel* items READ items CONSTANT FINAL)
    Q_PROPERTY(QString stateCase READ stateCase NOTIFY stateChanged FINAL)
    Q_PROPERTY(qint64 page READ page NOTIFY stateChanged FINAL)
    Q_PROPERTY(qint64 count READ count NOTIFY stateChanged FINAL)
    Q_PROPERTY(int dataCount READ dataCount NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool showResultsWhenFilterEmpty READ showResultsWhenFilterEmpty CONSTANT FINAL)

public:
    PaginatedListModel* items() { return &m_items; }
    virtual QString stateCase() const = 0;
    virtual qint64 page() const = 0;
    virtual qint64 count() const = 0;
    virtual int dataCount() const = 0;
    virtual bool canLoadMore() const = 0;
    bool showResultsWhenFilterEmpty() const { return m_showResultsWhenFilterEmpty; }

Q_SIGNALS:
    /// The first state after a refresh that is not `loading` has arrived, or the refresh
    /// ended in the state already held. Every pull-to-refresh spinner stops on it.
    void settled();

protected:
    PaginatedListBlocBase() = default;

    PaginatedListModel m_items { this };
    bool m_showResultsWhenFilterEmpty = true;
};

} // namespace zqv
