#pragma once

namespace game {

/// One permanent spec bonus bought with fame.
class SpecStatus {
  public:
    /// Fame price of the next point: ceil(Spec x 0.5).
    int Cost() const;
    /// Adds one point.
    void AddSpec() { Spec += 1; }

    template <class V>
    void Fields(V& v) {
        v("Spec", Spec);
    }

    int Spec = 1;
};

}  // namespace game
