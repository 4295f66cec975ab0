// Models of lit, vertex-coloured boxes: the stage-3 train and tunnel, the stage-2 branch
// container. A box may be turned about y round its centre; glowing boxes are drawn unlit.
#pragma once

#include <cstdint>
#include <vector>

class QxModelBuilder;

struct Rgb {
    float r, g, b;
};

struct BoxSpec {
    float cx, cy, cz, hx, hy, hz;
    Rgb c;
    bool glow = false;
    float yaw = 0.0f;  // radians about y
};

class Boxes {
public:
    void Add(float x0, float y0, float z0, float x1, float y1, float z1, Rgb c, bool glow = false);
    void AddTurned(const BoxSpec& b) { boxes_.push_back(b); }
    // The model: a mesh set of the lit boxes and one of the glowing ones.
    std::vector<uint8_t> Model() const;
    // Those two mesh sets added to `b` on `node` (a model with nodes of its own).
    void AddMeshSets(QxModelBuilder* b, int node) const;

private:
    std::vector<BoxSpec> boxes_;
};
