#pragma once

#include <QString>

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

namespace kelvara::models {

// The unqualified name of T, known at compile time (no RTTI of T needed).
template <class T> constexpr std::string_view shortNameOf()
{
    std::string_view name = __PRETTY_FUNCTION__;
    name = name.substr(name.find("T = ") + 4);
    name = name.substr(0, name.find_first_of(";]"));
    const auto colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

// An object without value equality of its own (a media room, a track) held in a value: equal
// only to itself, hashed by address, printed by its type.
template <class T> class Handle {
public:
    Handle() = default;
    explicit Handle(std::shared_ptr<T> object)
        : m_object(std::move(object))
    {
    }

    [[nodiscard]] T *get() const { return m_object.get(); }
    [[nodiscard]] const std::shared_ptr<T> &shared() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    friend bool operator==(const Handle &a, const Handle &b) { return a.m_object == b.m_object; }

    friend std::size_t qHash(const Handle &handle, std::size_t seed = 0)
    {
        return ::qHash(static_cast<const void *>(handle.m_object.get()), seed);
    }

    friend QString kelvaraText(const Handle &handle)
    {
        if (!handle.m_object)
            return QStringLiteral("null");
        constexpr std::string_view name = shortNameOf<T>();
        return u"Instance of " + QString::fromLatin1(name.data(), qsizetype(name.size()));
    }

private:
    std::shared_ptr<T> m_object;
};

} // namespace kelvara::models
