/*
 * Keeps the parent and child links of the hierarchy and turns local position, rotation and scale
 * into world values. Both ends of a link are edited together, and each edit bumps the parent's
 * children revision so that watchers notice. World values are computed on request by walking up
 * the parents; only the local matrix is cached. Links are raw pointers, so a living parent must
 * drop a child before that child is freed.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::SetParent(Transform* parent) {
    if (parent == _parent || parent == this) return;
    // IsChildOf counts a transform as its own child, and the upward walks end only at a null
    // parent, so a cycle would hang them.
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        // Runs while _parent is still the old parent, so that one's revision goes up; the call
        // after the switch tells the new one.
        ChangedAsChild();
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    ChangedAsChild();
    _owner.RefreshActiveInHierarchy();
    _owner.world().MarkRootsChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index is the final position: with children A, B, C, moving
    // A to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    ChangedAsChild();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        // Without a slash the rest becomes empty and ends the loop. An empty path returns this
        // transform, and "A//B" reads as "A/B".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (!child->gameObject().IsDestroyed() && child->gameObject().name() == segment) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

const Matrix4& Transform::localMatrix() const {
    // The local fields are public and written directly, so a change is found by comparing them
    // with the values last used.
    if (!(_localFor[0] == localPosition && _localFor[1] == localEulerAngles && _localFor[2] == localScale)) {
        _local = Matrix4::TRS(localPosition, localEulerAngles, localScale);
        _localFor[0] = localPosition;
        _localFor[1] = localEulerAngles;
        _localFor[2] = localScale;
    }
    return _local;
}

Matrix4 Transform::localToWorldMatrix() const {
    const Matrix4& local = localMatrix();
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return _parent ? _parent->localToWorldMatrix().MultiplyPoint(localPosition) : localPosition;
}

namespace {
// Inverse of an affine matrix without shear collapse (general 3x3 inverse plus translation).
Vector3 InverseTransformPoint(const Matrix4& m, Vector3 p) {
    float a = m.m[0][0], b = m.m[1][0], c = m.m[2][0];
    float d = m.m[0][1], e = m.m[1][1], f = m.m[2][1];
    float g = m.m[0][2], h = m.m[1][2], i = m.m[2][2];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A parent scaled to zero on some axis has no inverse, so a default vector is returned instead
    // of dividing by zero.
    if (det == 0) return {};
    Vector3 q = p - Vector3{m.m[3][0], m.m[3][1], m.m[3][2]};
    float inv = 1.0f / det;
    return {((e * i - f * h) * q.x + (c * h - b * i) * q.y + (b * f - c * e) * q.z) * inv,
            ((f * g - d * i) * q.x + (a * i - c * g) * q.y + (c * d - a * f) * q.z) * inv,
            ((d * h - e * g) * q.x + (b * g - a * h) * q.y + (a * e - b * d) * q.z) * inv};
}
}  // namespace

void Transform::SetPosition(Vector3 world) {
    localPosition = _parent ? InverseTransformPoint(_parent->localToWorldMatrix(), world) : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    // Multiplies axis by axis and ignores rotation: x scale 2 under a parent of 3 gives 6.
    for (const Transform* t = _parent; t; t = t->_parent)
        s = {s.x * t->localScale.x, s.y * t->localScale.y, s.z * t->localScale.z};
    return s;
}

}  // namespace engine
