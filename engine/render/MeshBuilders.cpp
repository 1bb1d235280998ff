// Procedural primitives. Each builder lays out vertices with outward normals and then lets orientToNormals()
// settle the winding, so every primitive has clockwise front faces in the left-handed world.
#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace vt {
namespace {

constexpr float kTau = 2.0f * math::kPi;

// A (cols+1) x (rows+1) grid of vertices from f(u, v, position, normal), as quads of two triangles.
template <class F>
void addGrid(Mesh& m, int cols, int rows, F&& f) {
  // New indices start at the current vertex count, so several grids and caps can be appended to
  // one mesh without pointing into each other's vertices.
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) {
      // Both end columns are kept, so on a closed shape u = 0 and u = 1 give two vertices at one
      // place and the texture does not run backwards over the last column. Neither count may be
      // zero, as both are divisors here.
      float u = static_cast<float>(c) / cols, v = static_cast<float>(r) / rows;
      Vec3 p, n;
      f(u, v, p, n);
      m.positions.push_back(p);
      m.normals.push_back(n);
      m.uvs.push_back({u, v});
    }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Each row holds cols + 1 vertices. With cols = 24 and base = 0, the cell r = 1, c = 0 has a
      // = 25, b = 26 and, one row on, d = 50, e = 51.
      uint32_t a = base + r * (cols + 1) + c, b = a + 1, d = a + (cols + 1), e = d + 1;
      m.indices.insert(m.indices.end(), {a, d, e, a, e, b});
    }
}

// A disc cap at height y facing `up` (+1 or -1).
void addCap(Mesh& m, float radius, float y, float up, int segments) {
  uint32_t centre = static_cast<uint32_t>(m.positions.size());
  m.positions.push_back({0, y, 0});
  m.normals.push_back({0, up, 0});
  m.uvs.push_back({0.5f, 0.5f});
  // The first rim vertex is repeated at the end so the last triangle has its third corner: with 24
  // segments, i = 23 uses centre + 24 and centre + 25.
  for (int i = 0; i <= segments; ++i) {
    float a = kTau * i / segments;
    m.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    m.normals.push_back({0, up, 0});
    m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  // The same order serves caps facing up and down; orientToNormals() decides the final winding
  // from the normals.
  for (int i = 0; i < segments; ++i) m.indices.insert(m.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
}

// An annulus between two radii at height y facing `up`.
void addAnnulus(Mesh& m, float r0, float r1, float y, float up, int segments) {
  addGrid(m, segments, 1, [&](float u, float v, Vec3& p, Vec3& n) {
    float a = kTau * u, r = r0 + (r1 - r0) * v;
    p = {r * std::cos(a), y, r * std::sin(a)};
    n = {0, up, 0};
  });
}

std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m) {
  // Must come after all parts have been appended, since it settles the winding of the whole mesh
  // at once.
  m->orientToNormals();
  return m;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::box(Vec3 size) {
  auto m = std::make_shared<Mesh>();
  Vec3 h = size * 0.5f;
  const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : axes) {
    // Two in-face directions: u to the right, v up, seen from outside.
    Vec3 up = std::abs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // For the face n = (0, 0, -1), up is +y and right comes out as +x, as a viewer looking along
    // +z sees it.
    Vec3 right = glm::cross(up, -n);  // the viewer looks along -n; right = up x forward
    uint32_t base = static_cast<uint32_t>(m->positions.size());
    const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vec2& c : corners) {
      // Corners are first placed on a cube from -1 to 1, then scaled by the half size: size (2, 1,
      // 1) turns (1, -1, -1) into (1, -0.5, -0.5).
      Vec3 p = n + right * (c.x * 2 - 1) + up * (c.y * 2 - 1);
      m->positions.push_back(p * h);
      m->normals.push_back(n);
      m->uvs.push_back(c);
    }
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return finish(m);
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  // With a single ring both vertex rows would be poles, leaving no surface between them.
  rings = std::max(2, rings);
  addGrid(*m, segments, rings, [&](float u, float v, Vec3& p, Vec3& n) {
    // v runs from the bottom pole (phi = -90 degrees) through the equator at 0.5 to the top pole.
    // A pole is a whole row of vertices at one point, so one triangle of each cell beside it has
    // no area.
    float theta = kTau * u, phi = math::kPi * (v - 0.5f);
    n = {std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
    p = n * radius;
  });
  return finish(m);
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  float h = height * 0.5f;
  addGrid(*m, segments, 1, [&](float u, float v, Vec3& p, Vec3& n) {
    float a = kTau * u;
    n = {std::cos(a), 0, std::sin(a)};
    p = {radius * n.x, -h + height * v, radius * n.z};
  });
  // The caps bring their own rim vertices: the wall's normals point outwards and the caps' along
  // y, which keeps the edge hard.
  addCap(*m, radius, h, 1, segments);
  addCap(*m, radius, -h, -1, segments);
  return finish(m);
}

std::shared_ptr<Mesh> Mesh::cone(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  float h = height * 0.5f;
  // Tilts the normal so it is perpendicular to the side: radius 0.5 and height 1 give slope 0.5,
  // and (1, 0.5) dotted with the side's direction (-0.5, 1) is 0. The floor avoids dividing by a
  // zero height.
  float slope = radius / std::max(height, 1e-6f);
  addGrid(*m, segments, 1, [&](float u, float v, Vec3& p, Vec3& n) {
    float a = kTau * u, r = radius * (1 - v);
    n = glm::normalize(Vec3(std::cos(a), slope, std::sin(a)));
    p = {r * std::cos(a), -h + height * v, r * std::sin(a)};
  });
  addCap(*m, radius, -h, -1, segments);
  return finish(m);
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  // Half the straight part: height 2 and radius 0.5 give 0.5. A height below two radii gives 0,
  // which leaves a sphere.
  float half = std::max(height * 0.5f - radius, 0.0f);
  // Latitude rows: a hemisphere below, the straight part, a hemisphere above.
  int rows = rings * 2 + 1;
  addGrid(*m, segments, rows, [&](float u, float v, Vec3& p, Vec3& n) {
    // Rounding recovers the row number that addGrid() divided away; truncating could land one row
    // too low. With rings = 8, rows 0-8 form the lower half and 9-17 the upper, and the cells
    // between rows 8 and 9, both at phi = 0, form the straight wall.
    int row = static_cast<int>(std::lround(v * rows));
    float phi, y;
    if (row <= rings) {
      phi = -math::kPi * 0.5f + (math::kPi * 0.5f) * row / rings;
      y = -half;
    } else {
      phi = (math::kPi * 0.5f) * (row - rings - 1) / rings;
      y = half;
    }
    float theta = kTau * u;
    n = {std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
    p = n * radius + Vec3(0, y, 0);
  });
  return finish(m);
}

std::shared_ptr<Mesh> Mesh::torus(float radius, float tubeRadius, int segments, int sides) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  sides = std::max(3, sides);
  addGrid(*m, segments, sides, [&](float u, float v, Vec3& p, Vec3& n) {
    float a = kTau * u, b = kTau * v;
    Vec3 dir(std::cos(a), 0, std::sin(a));
    // b goes around the tube: 0 points away from the y axis, a quarter turn points up.
    n = dir * std::cos(b) + Vec3(0, std::sin(b), 0);
    p = dir * radius + n * tubeRadius;
  });
  return finish(m);
}

std::shared_ptr<Mesh> Mesh::quad(Vec2 size) {
  auto m = std::make_shared<Mesh>();
  Vec2 h = size * 0.5f;
  m->positions = {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}};
  m->normals.assign(4, Vec3(0, 0, -1));
  m->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return finish(m);
}

std::shared_ptr<Mesh> Mesh::plane(Vec2 size, int divisions) {
  auto m = std::make_shared<Mesh>();
  // At least one square, because addGrid() divides by the count.
  divisions = std::max(1, divisions);
  addGrid(*m, divisions, divisions, [&](float u, float v, Vec3& p, Vec3& n) {
    p = {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y};
    n = {0, 1, 0};
  });
  return finish(m);
}

std::shared_ptr<Mesh> Mesh::tube(const std::vector<Vec3>& path, float radius, int sides, bool closed) {
  auto m = std::make_shared<Mesh>();
  // A path without a segment yields an empty mesh, not a null pointer.
  if (path.size() < 2) return m;
  sides = std::max(3, sides);
  // A closed path gets one extra ring at the first point: 4 points make 5 rings, and point(4)
  // wraps to point 0.
  size_t count = path.size() + (closed ? 1 : 0);
  auto point = [&](size_t i) { return path[i % path.size()]; };
  auto tangent = [&](size_t i) {
    size_t n = path.size();
    // The direction comes from the neighbours on both sides, or from one side at an open end. On a
    // closed path the first and last rings get the same tangent.
    Vec3 prev = (i == 0 && !closed) ? point(0) : point((i + n - 1) % n);
    Vec3 next = (i + 1 >= count && !closed) ? point(n - 1) : point(i + 1);
    Vec3 t = next - prev;
    return glm::length(t) > 1e-6f ? glm::normalize(t) : Vec3(0, 0, 1);
  };
  // Parallel transport keeps the ring from twisting along the path.
  std::vector<Vec3> normalsAlong(count), binormals(count);
  Vec3 t0 = tangent(0);
  // Switches axis when the path starts almost vertically, where the cross product with +y would be
  // close to zero.
  Vec3 ref = std::abs(t0.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  normalsAlong[0] = glm::normalize(glm::cross(ref, t0));
  for (size_t i = 0; i < count; ++i) {
    Vec3 t = tangent(i);
    if (i > 0) {
      // Takes out the part of the previous normal that lies along the new tangent: (1, 0, 0) with
      // t = (0.6, 0, 0.8) leaves (0.64, 0, -0.48), normalized to (0.8, 0, -0.6).
      Vec3 nrm = normalsAlong[i - 1] - t * glm::dot(normalsAlong[i - 1], t);
      normalsAlong[i] = glm::length(nrm) > 1e-6f ? glm::normalize(nrm) : normalsAlong[i - 1];
    }
    binormals[i] = glm::cross(t, normalsAlong[i]);
  }
  addGrid(*m, sides, static_cast<int>(count - 1), [&](float u, float v, Vec3& p, Vec3& n) {
    size_t i = static_cast<size_t>(std::lround(v * (count - 1)));
    float a = kTau * u;
    n = normalsAlong[i] * std::cos(a) + binormals[i] * std::sin(a);
    p = point(i) + n * radius;
  });
  return finish(m);
}

std::shared_ptr<Mesh> Mesh::ring(float innerRadius, float outerRadius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  float h = height * 0.5f;
  addAnnulus(*m, innerRadius, outerRadius, h, 1, segments);
  addAnnulus(*m, innerRadius, outerRadius, -h, -1, segments);
  for (float side : {1.0f, -1.0f}) {
    float r = side > 0 ? outerRadius : innerRadius;
    addGrid(*m, segments, 1, [&](float u, float v, Vec3& p, Vec3& n) {
      float a = kTau * u;
      // The inner wall's normals point towards the axis, away from the solid.
      n = Vec3(std::cos(a), 0, std::sin(a)) * side;
      p = {r * std::cos(a), -h + height * v, r * std::sin(a)};
    });
  }
  return finish(m);
}

}  // namespace vt
