/*
 * Forwards drawing to the level selection's drawPositionA, through a reference it never owns.
 */
#include "drawatpositiona.h"

#include "levelselect.h"

DrawAtPositionA::DrawAtPositionA(LevelSelect& owner)
    : levelSelect(owner)
{
}

DrawAtPositionA::~DrawAtPositionA() = default;

void DrawAtPositionA::draw() { levelSelect.drawPositionA(); }
