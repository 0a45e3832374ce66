/*
 * Hashes the state of both bikes, player first, into 32 bits and folds that to 16. The result
 * depends on the order of the values as well as on the values, so adding, dropping or moving one
 * in AddBike changes the checks, and traces recorded before would no longer match.
 */
#include "race_flow/state_check.h"

#include <cstring>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "race/bike_control.h"

namespace redline {
namespace {

// FNV-1a over the bytes of each value: a float's bits, not its rounded value.
class Fnv {
  public:
    // Takes the raw bytes, so 0.0 and -0.0 differ. A type with padding should not come here, as
    // its padding bytes may vary; vectors and quaternions have their own overloads, which go by
    // component.
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 16777619u;
    }
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(Quaternion q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    // Mixes the upper half into the lower instead of dropping it: 0x12345678 gives 0x444C.
    [[nodiscard]] std::uint16_t Folded() const { return static_cast<std::uint16_t>(hash_ ^ (hash_ >> 16)); }

  private:
    std::uint32_t hash_ = 2166136261u;
};

void AddBike(Fnv& f, const BikeControl& bike) {
    const Transform& t = bike.transform();
    f.Add(t.position());
    f.Add(t.rotation());
    if (const Rigidbody* body = bike.bikeBody.get()) {
        f.Add(body->velocity());
        f.Add(body->angularVelocity());
    }
    f.Add(bike.motorRPM);
    f.Add(bike.wantedRPM);
    f.Add(bike.currentGear);
    f.Add(bike.NeutralGear);
    f.Add(bike.powerShift);
    f.Add(bike.shiftDelay);
    f.Add(bike.slip);
    f.Add(bike.accelFwd);
    f.Add(bike.shift);
}

}  // namespace

std::uint16_t StateCheck(const BikeControl* player, const BikeControl* opponent) {
    Fnv f;
    for (const BikeControl* bike : {player, opponent}) {
        // Marks whether the bike is there, so a lone player and a lone opponent in the same state
        // do not feed the hash the same bytes.
        f.Add(bike != nullptr);
        if (bike) AddBike(f, *bike);
    }
    return f.Folded();
}

}  // namespace redline
