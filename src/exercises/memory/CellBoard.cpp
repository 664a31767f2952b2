/*
 * Holds the lit cells both as children of the board and in cells_, so adding and removing must
 * change the two together. Cells are placed by a row counted from the top, and looked up either by
 * a screen point or by a keyboard place counted from the bottom. The tag given on adding decides
 * later which cells fade back in as omissions.
 */
#include "exercises/memory/CellBoard.h"

#include <limits>

#include "engine/actions/Actions.h"

namespace exercises {

using namespace engine;

Ref<CellBoard> CellBoard::create()
{
    auto board = make<CellBoard>();
    board->setSpriteFrame("4x4.png");
    // A cell is the white box's size; the picture is drawn for it.
    board->cellSize_ = Sprite::createWithSpriteFrameName("white-box.png")->getContentSize();
    return board;
}

Vec2 CellBoard::cellCentre(int column, int row) const
{
    // Node y grows upwards while rows count down: with cells 100 high, row 0 lies at y 350 and row
    // 3 at y 50.
    const float w = cellSize_.width, h = cellSize_.height;
    return {static_cast<float>(column) * w + w / 2, kSide * h - h / 2 - static_cast<float>(row) * h};
}

Vec2 CellBoard::placeCentre(int column, int rowFromBottom) const
{
    return {(static_cast<float>(column) + 0.5f) * cellSize_.width,
            (static_cast<float>(rowFromBottom) + 0.5f) * cellSize_.height};
}

Sprite* CellBoard::addCell(int column, int row, Color3B colour)
{
    auto cell = Sprite::createWithSpriteFrameName("white-box.png");
    cell->setColor(colour);
    cell->setTag(kLitTag);
    cell->setPosition(cellCentre(column, row));
    addChild(cell, -1);
    cells_.push_back(cell);
    return cell.get();
}

void CellBoard::removeCells()
{
    for (auto& c : cells_) c->removeFromParent();
    cells_.clear();
}

Sprite* CellBoard::cellAt(Vec2 world) const
{
    const Vec2 p = convertToNodeSpace(world);
    Sprite* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& c : cells_) {
        const Vec2 at = c->getPosition();
        const float hw = c->getContentSize().width * c->getScaleX() / 2;
        const float hh = c->getContentSize().height * c->getScaleY() / 2;
        // The edges count as inside, so a point on a shared line passes for both cells; at equal
        // distances the strict comparison below keeps the one added first.
        if (p.x < at.x - hw || p.x > at.x + hw || p.y < at.y - hh || p.y > at.y + hh) continue;
        const float d = p.distance(at);
        if (d < nearest) {
            nearest = d;
            best = c.get();
        }
    }
    return best;
}

Sprite* CellBoard::cellAtPlace(int column, int rowFromBottom) const
{
    // Matches by position, with a tolerance because the two centres come from different float
    // sums; place (0, 0) is cell (0, 3).
    const Vec2 at = placeCentre(column, rowFromBottom);
    for (const auto& c : cells_)
        if (c->getPosition().distance(at) < 1) return c.get();
    return nullptr;
}

Vec2 CellBoard::worldPosition(const Node* child) const { return convertToWorldSpace(child->getPosition()); }

void CellBoard::showOmissions(float seconds)
{
    for (auto& c : cells_)
        if (c->getTag() == kLitTag) {
            // A fade-out still running would work against the fade-in.
            c->stopAllActions();
            c->runAction(FadeIn::create(seconds));
        }
}

void CellBoard::holdCells(bool held)
{
    if (held)
        pause();
    else
        resume();
    for (auto& c : cells_) {
        if (held)
            c->pause();
        else
            c->resume();
    }
}

} // namespace exercises
