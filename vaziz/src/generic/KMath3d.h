#ifndef KMATH3D_H
#define KMATH3D_H

// Small vector types of the engine's 3D interfaces.
struct KVector2 {
    float x = 0, y = 0;
};

struct KVector3 {
    float x = 0, y = 0, z = 0;

    KVector3() = default;
    KVector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

    // Scales to length 1; a zero vector stays unchanged.
    void normalize();
    // (a - b) × (c - b), not normalised.
    static KVector3 normal(const KVector3& a, const KVector3& b, const KVector3& c);
};

#endif
