#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"

namespace engine::json_detail {

// Stand-in visitor used only to ask whether a type lists its fields.
struct FieldProbe {
    template <class T>
    void operator()(std::string_view, T&) {}
};

template <class T>
concept Record = requires(T& record, FieldProbe& probe) {
    record.Fields(probe);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
struct SharedRecord : std::false_type {};
template <Record T>
struct SharedRecord<std::shared_ptr<T>> : std::true_type {
    using Type = T;
};

// References to scene objects: saved as their instance number, meaningless after a restart.
template <class T>
concept EngineObjectPointer = std::is_pointer_v<T> &&
    (std::is_base_of_v<GameObject, std::remove_cv_t<std::remove_pointer_t<T>>> ||
     std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<T>>>);

// Checked references to scene objects: saved as the instance number of a live target, 0 otherwise.
template <class T>
struct IsObjectRef : std::false_type {};
template <class U>
struct IsObjectRef<ObjectRef<U>> : std::true_type {};
template <class T>
concept EngineObjectRef = IsObjectRef<T>::value;

template <class>
inline constexpr bool ALWAYS_FALSE = false;

}  // namespace engine::json_detail
