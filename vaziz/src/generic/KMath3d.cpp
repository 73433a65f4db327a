/*
 * Scales vectors to unit length and builds an unnormalised triangle normal.
 */
#include "KMath3d.h"

#include <cmath>

void KVector3::normalize()
{
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length > 0) {
        x /= length;
        y /= length;
        z /= length;
    }
}

KVector3 KVector3::normal(const KVector3& a, const KVector3& b, const KVector3& c)
{
    const KVector3 u(a.x - b.x, a.y - b.y, a.z - b.z);
    const KVector3 v(c.x - b.x, c.y - b.y, c.z - b.z);
    // Cross product u × v: u = (1,0,0), v = (0,1,0) gives (0,0,1).
    return KVector3(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}
