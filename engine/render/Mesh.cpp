/*
 * Edits mesh arrays on the CPU and uploads them to GL when they are bound. changed() ties the two
 * halves together: it raises the version that bind() compares with the last upload and marks the
 * cached bounds for recomputing. GL handles belong to one context generation, and both bind() and
 * release() check it before using them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"

namespace vt {

// The GL handles are left out: if they were copied, both destructors would delete the same
// buffers.
Mesh::Mesh(const Mesh& o)
    : positions(o.positions),
      normals(o.normals),
      uvs(o.uvs),
      colors(o.colors),
      indices(o.indices),
      submeshes(o.submeshes),
      boneIndices(o.boneIndices),
      boneWeights(o.boneWeights) {}

Mesh::~Mesh() { release(); }

void Mesh::release() {
  // Under another generation the same numbers may name different objects, so stale handles are
  // only forgotten, not deleted.
  if (vao_ && gpu::alive() && generation_ == gpu::generation()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
  }
  vao_ = vbo_ = ebo_ = 0;
}

// Needed after direct edits to the arrays as well; without it bounds() and bind() keep using the
// old data.
void Mesh::changed() {
  ++version_;
  boundsDirty_ = true;
}

// Without submeshes, any index returns the whole index range; past the end of the list the result
// is a default SubMesh.
SubMesh Mesh::subMesh(size_t i) const {
  if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  return i < submeshes.size() ? submeshes[i] : SubMesh{};
}

const Bounds& Mesh::bounds() const {
  if (boundsDirty_) {
    bounds_ = {};
    if (!positions.empty()) {
      // Starts from a real point, so the origin is not drawn into the box. A mesh without
      // positions keeps default bounds.
      bounds_.min = bounds_.max = positions[0];
      for (const Vec3& p : positions) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
      }
    }
    boundsDirty_ = false;
  }
  return bounds_;
}

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
    // larger triangles count more in the shared normals.
    Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    float l = glm::length(n);
    // Vertices that no triangle uses, or whose sum cancels out, get an upward normal instead of a
    // division by zero.
    n = l > 0 ? n / l : Vec3(0, 1, 0);
  }
  changed();
}

void Mesh::orientToNormals() {
  if (normals.size() != positions.size()) return;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // Swapping two corners reverses the winding, so (0, 1, 2) becomes (0, 2, 1) and the face turns
    // to the side its vertex normals point to.
    if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(indices[i + 1], indices[i + 2]);
  }
  changed();
}

void Mesh::append(const Mesh& o, const Mat4& m, bool asSubMesh) {
  // Existing indices become the first submesh; otherwise no range would cover them once the list
  // is no longer empty.
  if (asSubMesh && submeshes.empty() && !indices.empty()) submeshes.push_back({0, static_cast<uint32_t>(indices.size())});
  uint32_t base = static_cast<uint32_t>(positions.size());
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling; it needs
  // an invertible matrix.
  Mat3 nm = glm::transpose(glm::inverse(Mat3(m)));
  bool hadColors = !colors.empty() || !o.colors.empty();
  // Pads the older vertices with the default colour, so new colours line up with their positions.
  if (hadColors && colors.size() < positions.size()) colors.resize(positions.size(), Color{});
  for (size_t i = 0; i < o.positions.size(); ++i) {
    positions.push_back(Vec3(m * Vec4(o.positions[i], 1)));
    normals.push_back(i < o.normals.size() ? glm::normalize(nm * o.normals[i]) : Vec3(0, 1, 0));
    uvs.push_back(i < o.uvs.size() ? o.uvs[i] : Vec2(0));
    if (hadColors) colors.push_back(i < o.colors.size() ? o.colors[i] : Color{});
  }
  uint32_t start = static_cast<uint32_t>(indices.size());
  // Shifted past the vertices already present: with 4 there before, index 0 becomes 4.
  for (uint32_t idx : o.indices) indices.push_back(base + idx);
  // Otherwise the last submesh, if there is one, grows to take in the new indices.
  if (asSubMesh) submeshes.push_back({start, static_cast<uint32_t>(o.indices.size())});
  else if (!submeshes.empty()) submeshes.back().count += static_cast<uint32_t>(o.indices.size());
  changed();
}

// Needs a current context. Handles from an older generation are dropped and made anew.
void Mesh::bind() {
  if (vao_ && generation_ != gpu::generation()) vao_ = vbo_ = ebo_ = 0;
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    generation_ = gpu::generation();
    uploaded_ = 0;
  }
  glBindVertexArray(vao_);
  // The vertex array remembers the attribute layout and index buffer, so an unchanged mesh needs
  // no more than the bind above.
  if (uploaded_ == version_) return;
  // Interleaved: position 3, normal 3, uv 2, colour 4 floats.
  constexpr int stride = 12;
  std::vector<float> data(positions.size() * stride);
  for (size_t i = 0; i < positions.size(); ++i) {
    float* d = &data[i * stride];
    Vec3 n = i < normals.size() ? normals[i] : Vec3(0, 1, 0);
    Vec2 uv = i < uvs.size() ? uvs[i] : Vec2(0);
    Color c = i < colors.size() ? colors[i] : Color{};
    const float v[stride] = {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, uv.x, uv.y,
                             c.r, c.g, c.b, c.a};
    std::copy(v, v + stride, d);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // This binding is recorded in the vertex array, so vao_ must already be bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const GLsizei bytes = stride * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    // Offsets add up to 0, 12, 24 and 32 bytes within a 48-byte vertex.
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, bytes, reinterpret_cast<void*>(offset * sizeof(float)));
    offset += sizes[a];
  }
  uploaded_ = version_;
}

}  // namespace vt
