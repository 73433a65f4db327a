#ifndef INJUREOVERLAY_H
#define INJUREOVERLAY_H

// The red flash over one camera's view after its goo was hurt: it ramps up over 0.06 s,
// holds until 0.12 s and fades over 0.2 to 0.4 s, stronger and longer for larger damage.
// A fresh overlay draws nothing.
class InjureOverlay {
public:
    // Starts a flash; damage 0.01 or less is the weakest, 0.1 or more the strongest.
    void takeDamage(double amount);
    // Advances by the game time step.
    void update();
    // The flash's alpha now (0 when clear; may exceed 1).
    double getAlpha() const;
    // Draws the flash over that screen rectangle with the cell pair "injureclear"; nothing
    // when clear or when the pair is missing.
    void draw(int left, int top, int right, int bottom) const;

    double getTimeSinceDamage() const { return timeSinceDamage; }

private:
    double timeSinceDamage = 1000.0;
    double damage = 0.1;
};

#endif
