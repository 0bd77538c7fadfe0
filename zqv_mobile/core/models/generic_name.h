#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <string_view>

namespace zqv {

/// The name of a type inside the text form of a generic value ("DrugList" in
/// "PaginatedListState<DrugList>.initial()"): a record's typeName, or a plain name below.
template <class T> struct TypeNameOf {
    static constexpr const char* value = T::typeName;
};
template <> struct TypeNameOf<QString> {
    static constexpr const char* value = "String";
};
template <> struct TypeNameOf<qint64> {
    static constexpr const char* value = "int";
};

/// "Outer<Item>" built at compile time, so that generic sum cases can declare a
/// `static constexpr const char* sumName` like any other case. `Outer` supplies
/// `static constexpr std::string_view name`.
template <class Outer, class Item> struct GenericName {
    static constexpr std::string_view outer = Outer::name;
    static constexpr std::string_view item = TypeNameOf<Item>::value;
    static constexpr auto storage = [] {
        std::array<char, outer.size() + item.size() + 3> out {};
        std::size_t at = 0;
        for (char c : outer)
            out[at++] = c;
        out[at++] = '<';
        for (char c : item)
            out[at++] = c;
        out[at++] = '>';
        out[at] = '\0';
        return out;
    }();
    static constexpr const char* value = storage.data();
};

} // namespace zqv
