#ifndef KSDL_MAT3_H
#define KSDL_MAT3_H

struct SDL_Vertex;
struct SDL_FPoint;
class KVertexListSDL;

// A 2D affine map: x' = a*x + b*y + c, y' = d*x + e*y + f. Composition "M then N" means
// M × N, so N applies to points first.
class KSDL_Mat3 {
public:
    KSDL_Mat3() = default;
    KSDL_Mat3(float a, float b, float c, float d, float e, float f);

    void setIdentity();
    void setMatrix(float a, float b, float c, float d, float e, float f);
    void setTranslate(float x, float y);
    // Radians; on screen (y down) a positive angle turns clockwise.
    void setRotation(float radians);

    // Each multiplies on the right: M = M × factor.
    void translate(float x, float y);
    void rotate(float radians);
    void scale(float s);
    void scale(float sx, float sy);

    KSDL_Mat3 multiply(const KSDL_Mat3& other) const; // M × other
    void preMultiply(const KSDL_Mat3& other);          // M = other × M
    void postMultiply(const KSDL_Mat3& other);         // M = M × other

    void apply(float& x, float& y) const;
    void apply(SDL_Vertex& vertex) const;
    void apply(const SDL_FPoint& in, SDL_FPoint& out) const;
    // Writes every final position of the list from its positions.
    void applyOriginalToFinal(KVertexListSDL* list) const;

    float a = 1, b = 0, c = 0;
    float d = 0, e = 1, f = 0;
};

#endif
