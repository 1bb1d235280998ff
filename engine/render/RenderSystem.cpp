/*
 * Draws the world into an offscreen target and passes the picture on to the window, image files,
 * callers or stereo eye textures. render(), capture() and renderStereo() go through drawFrame(),
 * which gathers content from hooks and components, draws it camera by camera, lays the faders on
 * top, then resolves and scales. The finished target stays in impl_->result, where readResult(),
 * present() and renderStereo() pick it up, so a drawing has to come first. Impl keeps the
 * programs, targets, buffers and lists that are reused between drawings.
 */
#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenFader.h"
#include "engine/render/ShaderProgram.h"

namespace vt {

// Passed to drawFrame() for one stereo eye. It replaces the camera's view and projection and turns
// off the quality level's render scale, but the camera's clip planes still apply.
struct RenderSystem::EyeOverride {
  Mat4 eyeInMain{1};  // the eye's pose relative to the main camera
  Mat4 projection{1};
};

namespace {

// ensureQuadBuffers() and uploadQuads() both spell out this layout, so the three must change
// together.
constexpr int kStride = 12;  // floats per vertex: position 3, normal 3, uv 2, colour 4

// The range test comes first because shifting a 32-bit mask by 32 or more, or by a negative count,
// is undefined. A layer outside 0-31 is in no mask.
bool inMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

// Leaves out the object's scale, which would otherwise distort the eye pose built from it.
Mat4 poseOf(const Object& o) { return glm::translate(Mat4(1), o.position()) * glm::mat4_cast(o.rotation()); }

// Replaces the near and far planes of a GL perspective matrix (symmetric or not).
Mat4 withClipPlanes(Mat4 p, float n, float f) {
  // Only the two depth terms change, so an off-centre eye projection keeps its shape. With n = 0.1
  // and f = 100 they become about -1.002 and -0.2002, mapping the near plane to -1 and the far
  // plane to 1. f must differ from n.
  p[2][2] = -(f + n) / (f - n);
  p[3][2] = -2 * f * n / (f - n);
  return p;
}

// Middle of a batch's quads in world space (batches may keep their corners in world space with no transform).
Vec3 batchCentre(const QuadBatch& b) {
  // Needs at least one vertex; drawFrame() skips empty batches before asking.
  Vec3 lo = b.vertices[0].position, hi = lo;
  for (const QuadVertex& v : b.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return Vec3(b.transform * Vec4((lo + hi) * 0.5f, 1));
}

float boundingRadius(const Bounds& b, const Mat4& m) {
  // Half the diagonal times the largest axis scale, so the sphere encloses the box under any
  // rotation: a unit box scaled by (1, 2, 1) gets 0.866 * 2 = 1.732.
  float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
  return glm::length(b.size()) * 0.5f * scale;
}

// The six planes of a view's clip volume, from its GL projection * view matrix.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    for (int k = 0; k < 3; ++k) {
      // A point is inside when -w <= x, y, z <= w in clip space; each bound, rewritten as a sum or
      // difference of matrix rows, is a plane whose normal points inwards.
      planes[k * 2] = row(3) + row(k);
      planes[k * 2 + 1] = row(3) - row(k);
    }
    // With unit normals the plane equation gives a distance in metres, which touches() can compare
    // with a radius.
    for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-12f);
  }
  /// True when a sphere (world centre, radius in metres) reaches into the volume.
  bool touches(const Vec3& c, float r) const {
    // Rejects a sphere only when it lies wholly behind one plane: with radius 0.5, a centre 0.3 m
    // outside is kept and one 0.6 m outside is dropped. Near the corners a sphere may pass without
    // reaching the volume, which costs a draw but loses nothing visible.
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

// A sortable reference to something drawn in a pass. index points into the frame's draws or into
// passQuads depending on kind, and quad batches leave program and material null.
struct Entry {
  int queue;
  float distance;
  int kind;  // 0 mesh draw, 1 quad batch
  size_t index;
  ShaderProgram* program;
  const void* material;
  uint64_t group;
  int order;
};

}  // namespace

struct RenderSystem::Impl {
  ProgramCache programs;
  RenderTarget scene, resolve, scaled, eye;
  // Points at one of the targets above and is not owned; the next drawFrame() may redraw or resize
  // what it points to.
  RenderTarget* result = nullptr;
  int resultW = 0, resultH = 0;
  GLuint quadVao = 0, quadVbo = 0, quadEbo = 0;
  size_t quadCapacity = 0;
  unsigned quadGeneration = 0;
  int maxSamples = -1;
  FrameContent frame;
  std::vector<QuadBatch> billboardBatches;
  std::vector<QuadBatch> faderBatches;
  std::vector<const QuadBatch*> passQuads;
  Material sprite{"sprite"}, spriteAdditive{"spriteAdditive"};
  // Raised whenever the view or projection changes, so that usePass() sends the pass uniforms
  // again. A new programStamp entry starts at 0, so the stamp has to be above 0 before anything is
  // drawn.
  uint64_t passStamp = 0;
  std::unordered_map<ShaderProgram*, uint64_t> programStamp;
  std::vector<float> scratch;
  std::vector<GLint> quadBase;
  std::vector<Entry> opaque, transparent;
  // per pass
  Mat4 view{1}, projection{1};
  Vec3 cameraPos{0};
  float time = 0;
  Vec3 ambient{0};
  Vec3 dirDir{0, -1, 0}, dirColor{0};
  std::vector<Light*> points;
  ShaderProgram* current = nullptr;
  const Material* lastMaterial = nullptr;
  RenderStats stats;

  void usePass(ShaderProgram* p) {
    if (current != p) {
      glUseProgram(p->id);
      current = p;
      // Material uniforms live in the program, so after a switch the material has to be applied
      // again even if it is the same one.
      lastMaterial = nullptr;
    }
    uint64_t& s = programStamp[p];
    // Uniform values stay with a program after another is bound, so one upload per program and
    // pass is enough.
    if (s == passStamp) return;
    s = passStamp;
    glUniformMatrix4fv(p->location("vt_View"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(p->location("vt_Projection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform3fv(p->location("vt_CameraPosition"), 1, glm::value_ptr(cameraPos));
    glUniform1f(p->location("vt_Time"), time);
    glUniform3fv(p->location("vt_Ambient"), 1, glm::value_ptr(ambient));
    glUniform3fv(p->location("vt_DirectionalDir"), 1, glm::value_ptr(dirDir));
    glUniform3fv(p->location("vt_DirectionalColor"), 1, glm::value_ptr(dirColor));
    glUniform1i(p->location("vt_PointCount"), 0);
  }

  void applyState(const ShaderDesc& d, bool depthTest) {
    if (d.blend == BlendMode::Opaque) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      // Alpha has its own factors: alpha blending accumulates coverage in the target, while
      // additive blending adds colour and leaves the target's alpha as it was.
      if (d.blend == BlendMode::Alpha) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
    if (depthTest && d.depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
    if (d.cullBack) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
  }

  void setModel(ShaderProgram* p, const Mat4& model) {
    glUniformMatrix4fv(p->location("vt_Model"), 1, GL_FALSE, glm::value_ptr(model));
    // The inverse transpose keeps normals perpendicular to their surfaces when the model scales
    // its axes unevenly.
    Mat3 nm = glm::transpose(glm::inverse(Mat3(model)));
    glUniformMatrix3fv(p->location("vt_NormalMatrix"), 1, GL_FALSE, glm::value_ptr(nm));
  }

  void setPointLights(ShaderProgram* p, const Vec3& centre, float radius) {
    GLint countLoc = p->location("vt_PointCount");
    // A program without this uniform takes no point lights, so the search is skipped.
    if (countLoc < 0) return;
    // Capped at 8, the size of the arrays below, whatever the quality level returns.
    int maxLights = std::min(8, Quality::maxPointLights());
    std::pair<float, Light*> best[8];
    int n = 0;
    for (Light* l : points) {
      // Measured to the surface of the object's bounding sphere, so it goes negative when the
      // light is inside it. Lights that do not reach the sphere are dropped.
      float d = glm::distance(l->object()->position(), centre) - radius;
      if (d >= l->range) continue;
      float score = d / std::max(l->range, 1e-4f);
      // Keeps the best lights sorted by score, lowest first. With two slots holding 0.2 and 0.5, a
      // light scoring 0.3 replaces the 0.5; one scoring 0.6 is skipped.
      int at = n < maxLights ? n++ : maxLights;
      if (at == maxLights) {
        if (score >= best[maxLights - 1].first) continue;
        at = maxLights - 1;
      }
      while (at > 0 && best[at - 1].first > score) {
        best[at] = best[at - 1];
        --at;
      }
      best[at] = {score, l};
    }
    Vec3 pos[8], col[8];
    float range[8];
    for (int i = 0; i < n; ++i) {
      Light* l = best[i].second;
      pos[i] = l->object()->position();
      col[i] = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
      range[i] = std::max(l->range, 1e-4f);
    }
    glUniform1i(countLoc, n);
    if (n > 0) {
      glUniform3fv(p->location("vt_PointPosition"), n, glm::value_ptr(pos[0]));
      glUniform3fv(p->location("vt_PointColor"), n, glm::value_ptr(col[0]));
      glUniform1fv(p->location("vt_PointRange"), n, range);
    }
  }

  void ensureQuadBuffers(size_t quads) {
    // When the context generation has moved on, the old names are forgotten, not deleted, and the
    // capacity returns to 0 so the index buffer is filled again.
    if (quadVao && quadGeneration != gpu::generation()) quadVao = quadVbo = quadEbo = 0, quadCapacity = 0;
    if (!quadVao) {
      glGenVertexArrays(1, &quadVao);
      glGenBuffers(1, &quadVbo);
      glGenBuffers(1, &quadEbo);
      quadGeneration = gpu::generation();
      glBindVertexArray(quadVao);
      glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
      const int sizes[4] = {3, 3, 2, 4};
      size_t offset = 0;
      for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, kStride * sizeof(float),
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += sizes[a];
      }
    }
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    if (quads > quadCapacity) {
      // Grows by more than double to keep refills rare: the first request for 10 quads makes room
      // for 256, a later one for 300 makes room for 768.
      quadCapacity = std::max<size_t>(quads, quadCapacity * 2 + 256);
      std::vector<uint32_t> idx(quadCapacity * 6);
      for (uint32_t q = 0; q < quadCapacity; ++q) {
        uint32_t b = q * 4;
        uint32_t v[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(v, v + 6, &idx[q * 6]);
      }
      // The index buffer binding is recorded in the bound vertex array, so quadVao has to be bound
      // before this.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    }
  }

  // Uploads every batch's vertices in one buffer (one upload per pass instead of one per batch); quadBase[i] is
  // where batch i starts.
  void uploadQuads(const std::vector<const QuadBatch*>& batches) {
    size_t total = 0, largest = 0;
    for (const QuadBatch* b : batches) {
      total += b->quadCount();
      largest = std::max(largest, b->quadCount());
    }
    quadBase.resize(batches.size());
    if (!total) return;
    // The largest single batch sizes the index buffer, not the total, because each draw uses
    // indices from 0 and shifts them by its quadBase.
    ensureQuadBuffers(largest);
    scratch.resize(total * 4 * kStride);
    float* d = scratch.data();
    for (size_t i = 0; i < batches.size(); ++i) {
      // Counted in vertices, not floats or quads: after a first batch of 3 quads the second starts
      // at 12.
      quadBase[i] = static_cast<GLint>((d - scratch.data()) / kStride);
      for (size_t k = 0; k < batches[i]->quadCount() * 4; ++k) {
        const QuadVertex& v = batches[i]->vertices[k];
        const float f[kStride] = {v.position.x, v.position.y, v.position.z, 0, 0, -1, v.uv.x, v.uv.y,
                                  v.color.r, v.color.g, v.color.b, v.color.a};
        std::copy(f, f + kStride, d);
        d += kStride;
      }
    }
    // Relies on quadVbo still being bound by ensureQuadBuffers(). It replaces the whole buffer, so
    // earlier quadBase values are void from here on.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(), GL_STREAM_DRAW);
  }

  // Draws batch `index` of the last uploadQuads().
  void drawQuads(const QuadBatch& b, size_t index, bool screenSpace = false) {
    size_t quads = b.quadCount();
    if (!quads) return;
    Material& m = b.blend == BlendMode::Additive ? spriteAdditive : sprite;
    ShaderProgram* p = programs.get(m.shader(), m.variantKey(), m.keywords());
    if (!p) return;
    usePass(p);
    applyState(p->desc, b.depthTest && !screenSpace);
    m.setTexture("_BaseMap", b.texture ? b.texture : Texture::white());
    p->applyMaterial(&m);
    // The sprite materials are shared and change texture from batch to batch, so they are applied
    // for each draw and not remembered as the last material.
    lastMaterial = nullptr;
    setModel(p, b.transform);
    glBindVertexArray(quadVao);
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr, quadBase[index]);
    ++stats.drawCalls;
    stats.triangles += static_cast<long>(quads * 2);
  }

  void drawMesh(const DrawItem& item, ShaderProgram* p) {
    usePass(p);
    applyState(p->desc, true);
    if (lastMaterial != item.material) {
      p->applyMaterial(item.material);
      lastMaterial = item.material;
    }
    setModel(p, item.model);
    const Bounds& bb = item.mesh->bounds();
    setPointLights(p, Vec3(item.model * Vec4(bb.center(), 1)), boundingRadius(bb, item.model));
    item.mesh->bind();
    SubMesh sm = item.mesh->subMesh(item.subMesh);
    // The offset is in bytes: a sub-mesh starting at index 36 begins at byte 144.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(sm.start) * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += sm.count / 3;
  }
};

RenderSystem::RenderSystem(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::of(World& world) { return world.ensureSystem<RenderSystem>(); }

void RenderSystem::attachWindow() {
  gpu::attachExternal();
  window_ = true;
}

void RenderSystem::detachWindow() {
  if (!window_) return;
  window_ = false;
  // Without a result, readResult() and present() return early until something is drawn again.
  impl_->result = nullptr;
  gpu::detachExternal();
}

bool RenderSystem::ready() {
  std::string error;
  return gpu::ensure(error);
}

void RenderSystem::requestCapture(const std::string& path) { pendingCaptures_.push_back(path); }

int RenderSystem::addQuadHook(QuadHook hook) {
  hooks_.emplace_back(nextHook_, std::move(hook));
  return nextHook_++;
}

void RenderSystem::removeQuadHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](auto& h) { return h.first == id; }), hooks_.end());
}

// Batches submitted inside a hook last for one drawing; the others stay until endFrame() and
// appear in each drawing of the frame.
void RenderSystem::submitQuads(QuadBatch batch) { (inHooks_ ? hookBatches_ : submitted_).push_back(std::move(batch)); }

void RenderSystem::drawFrame(int width, int height, const EyeOverride* eye) {
  Impl& I = *impl_;
  I.stats = {};
  I.stats.framesDrawn = stats_.framesDrawn + 1;
  // Gather: hooks first (they may submit batches), then every active render component.
  FrameContent& f = I.frame;
  f.clear();
  // Hook batches belong to this drawing only: a second drawing in the same frame (stereo, a capture) asks again.
  hookBatches_.clear();
  // Runs over a copy, so a hook can add or remove hooks without disturbing the loop. One removed
  // during this round still runs if its turn is yet to come.
  auto hooks = hooks_;
  inHooks_ = true;
  for (auto& h : hooks) h.second(*this);
  inHooks_ = false;
  for (RenderComponent* rc : world_.findComponents<RenderComponent>(true)) rc->collect(f);
  // Addresses are taken only after hooks and components have run, since another submitQuads()
  // could move the vectors' contents.
  for (const QuadBatch& b : submitted_) f.quads.push_back(&b);
  for (const QuadBatch& b : hookBatches_) f.quads.push_back(&b);
  std::stable_sort(f.cameras.begin(), f.cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  std::stable_sort(f.faders.begin(), f.faders.end(), [](ScreenFader* a, ScreenFader* b) { return a->sortOrder < b->sortOrder; });

  // Lights: the brightest directional one, and every point light.
  I.dirColor = Vec3(0);
  I.points.clear();
  float brightest = -1;
  for (Light* l : f.lights) {
    Vec3 c = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
    if (l->type == LightType::Directional) {
      float b = std::max({c.x, c.y, c.z});
      if (b > brightest) brightest = b, I.dirColor = c, I.dirDir = l->direction();
    } else {
      I.points.push_back(l);
    }
  }
  I.ambient = Vec3(ambientLight.r, ambientLight.g, ambientLight.b);
  I.time = static_cast<float>(world_.timeState().time);

  if (I.maxSamples < 0) glGetIntegerv(GL_MAX_SAMPLES, &I.maxSamples);
  int samples = std::min(Quality::msaaSamples(), I.maxSamples);
  // One sample per pixel is the same as no multisampling, so the resolve step is skipped.
  if (samples == 1) samples = 0;
  float scale = eye ? 1.0f : Quality::renderScale();
  // At scale 0.85 a 1920 x 1080 view is drawn at 1632 x 918. The floor of 1 keeps the target from
  // having an empty side.
  int sw = std::max(1, static_cast<int>(std::lround(width * scale)));
  int sh = std::max(1, static_cast<int>(std::lround(height * scale)));
  I.scene.ensure(sw, sh, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, I.scene.fbo());
  glViewport(0, 0, sw, sh);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from the front; mirroring z keeps that on screen
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  // Forgets the program of the previous drawing, because other code may have bound a different one
  // since.
  I.current = nullptr;
  if (f.cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  float aspect = static_cast<float>(sw) / static_cast<float>(sh);

  for (Camera* cam : f.cameras) {
    ++I.stats.cameras;
    Object& co = *cam->object();
    ViewBasis basis;
    if (eye) {
      Mat4 eyeWorld = poseOf(co) * eye->eyeInMain;
      // The engine looks along +z and GL along -z, so z is mirrored after moving into the eye's
      // space.
      I.view = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(eyeWorld);
      float n = std::max(cam->nearClipPlane, 1e-4f);
      I.projection = withClipPlanes(eye->projection, n, std::max(cam->farClipPlane, n * 1.001f));
      basis = {Vec3(eyeWorld[3]), glm::normalize(Vec3(eyeWorld[0])), glm::normalize(Vec3(eyeWorld[1])),
               glm::normalize(Vec3(eyeWorld[2]))};
    } else {
      I.view = cam->viewMatrix();
      I.projection = cam->projectionMatrix(aspect);
      basis = {co.position(), co.right(), co.up(), co.forward()};
    }
    I.cameraPos = basis.position;
    ++I.passStamp;

    // The previous camera's last draw may have left depth writes off, and glClear() leaves depth
    // alone while they are.
    glDepthMask(GL_TRUE);
    if (cam->clearFlags == ClearFlags::Color) {
      const Color& c = cam->backgroundColor;
      glClearColor(c.r, c.g, c.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam->clearFlags == ClearFlags::Depth) {
      // Keeps the colour of earlier cameras but forgets their depth, so this camera's picture lies
      // on top. With any other flag nothing is cleared.
      glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Sort the camera's visible draws: opaque front to back by state, transparent back to front.
    I.opaque.clear();
    I.transparent.clear();
    Frustum frustum(I.projection * I.view);
    for (size_t i = 0; i < f.draws.size(); ++i) {
      const DrawItem& d = f.draws[i];
      if (!inMask(cam->cullingMask, d.layer)) continue;
      ShaderProgram* p = I.programs.get(d.material->shader(), d.material->variantKey(), d.material->keywords());
      if (!p) continue;
      // A negative renderQueue on the material means the shader's own queue applies.
      int queue = d.material->renderQueue >= 0 ? d.material->renderQueue : p->desc.queue;
      const Bounds& bb = d.mesh->bounds();
      Vec3 centre = Vec3(d.model * Vec4(bb.center(), 1));
      // Shaders with their own vertex stage may move vertices anywhere: only standard ones are culled.
      if (p->desc.vertex.empty() && !frustum.touches(centre, boundingRadius(bb, d.model))) {
        ++I.stats.culled;
        continue;
      }
      float dist = glm::distance(centre, basis.position);
      Entry e{queue, dist, 0, i, p, d.material, 0, 0};
      (queue >= RenderQueue::Transparent ? I.transparent : I.opaque).push_back(e);
    }
    // Sized before the loop takes addresses of its elements, which a later resize could move. The
    // quads are rebuilt for each camera because they face it.
    I.billboardBatches.resize(f.billboards.size());
    I.passQuads.assign(f.quads.begin(), f.quads.end());
    for (size_t i = 0; i < f.billboards.size(); ++i) {
      QuadBatch& b = I.billboardBatches[i];
      b.vertices.clear();
      b.layer = f.billboards[i]->layer();
      f.billboards[i]->buildQuads(basis, b);
      I.passQuads.push_back(&b);
    }
    std::unordered_map<uint64_t, float> groupDistance;
    for (size_t i = 0; i < I.passQuads.size(); ++i) {
      const QuadBatch* b = I.passQuads[i];
      if (!inMask(cam->cullingMask, b->layer) || b->vertices.empty()) continue;
      // Billboards follow the plain batches in passQuads: with 3 batches, index 4 is billboard 1.
      Vec3 at = i >= f.quads.size() ? f.billboards[i - f.quads.size()]->sortPoint() : batchCentre(*b);
      float dist = glm::distance(at, basis.position);
      // emplace() keeps the first distance stored for a group, so all its batches sort at one
      // depth and `order` decides among them, even if their own centres are at 2.0 and 2.1 m.
      if (b->group) dist = groupDistance.emplace(b->group, dist).first->second;
      I.transparent.push_back({b->queue, dist, 1, i, nullptr, nullptr, b->group, b->order});
    }
    // Comparing program and material addresses has no meaning beyond bringing equal ones together,
    // which saves state changes.
    std::sort(I.opaque.begin(), I.opaque.end(), [](const Entry& a, const Entry& b) {
      if (a.queue != b.queue) return a.queue < b.queue;
      if (a.program != b.program) return a.program < b.program;
      if (a.material != b.material) return a.material < b.material;
      return a.distance < b.distance;
    });
    // Stable, so full ties keep the order of insertion: meshes before quad batches.
    std::stable_sort(I.transparent.begin(), I.transparent.end(), [](const Entry& a, const Entry& b) {
      if (a.queue != b.queue) return a.queue < b.queue;
      if (a.distance != b.distance) return a.distance > b.distance;
      if (a.group != b.group) return a.group < b.group;
      return a.order < b.order;
    });
    // Uploads batches this camera does not show as well, so that an entry's index fits both
    // passQuads and quadBase.
    I.uploadQuads(I.passQuads);
    // Opaque draws go first, so transparent ones are tested against their depth and blend over
    // their colour.
    for (const Entry& e : I.opaque) I.drawMesh(f.draws[e.index], e.program);
    for (const Entry& e : I.transparent) {
      if (e.kind == 0) I.drawMesh(f.draws[e.index], e.program);
      else I.drawQuads(*I.passQuads[e.index], e.index);
    }
  }

  // Faders cover the whole view after every camera.
  if (!f.faders.empty()) {
    // With identity matrices, corners from -1 to 1 cover clip space exactly. The new stamp makes
    // usePass() send these matrices.
    I.view = I.projection = Mat4(1);
    ++I.passStamp;
    I.faderBatches.resize(f.faders.size());
    I.passQuads.clear();
    for (size_t i = 0; i < f.faders.size(); ++i) {
      QuadBatch& b = I.faderBatches[i];
      b.vertices.clear();
      b.texture = f.faders[i]->texture;
      b.depthTest = false;
      b.addRect({-1, -1}, {1, 1}, {0, 0}, {1, 1}, f.faders[i]->color);
      I.passQuads.push_back(&b);
    }
    I.uploadQuads(I.passQuads);
    for (size_t i = 0; i < I.faderBatches.size(); ++i) I.drawQuads(I.faderBatches[i], i, true);
  }

  // Resolve the multisamples, then scale to the view size.
  RenderTarget* src = &I.scene;
  // GL only allows a multisampled blit between rectangles of equal size, so resolving and scaling
  // take two steps.
  if (samples > 0) {
    I.resolve.ensure(sw, sh, 0, false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, I.scene.fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, I.resolve.fbo());
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    src = &I.resolve;
  }
  if (sw != width || sh != height) {
    I.scaled.ensure(width, height, 0, false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src->fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, I.scaled.fbo());
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    src = &I.scaled;
  }
  I.result = src;
  I.resultW = width;
  I.resultH = height;
  glBindVertexArray(0);
  stats_ = I.stats;
  hasFrame_ = true;
}

Image RenderSystem::readResult() {
  Impl& I = *impl_;
  if (!I.result) return {};
  Image img(I.resultW, I.resultH);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, I.result->fbo());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, I.resultW, I.resultH, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  // The view is opaque whatever the blending left in alpha.
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  // glReadPixels() delivers the bottom row first.
  return img.flippedVertically();
}

void RenderSystem::present() {
  Impl& I = *impl_;
  if (!I.result) return;
  Vec2 s = world_.screenSize();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, I.result->fbo());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, I.resultW, I.resultH, 0, 0, static_cast<int>(s.x), static_cast<int>(s.y), GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderSystem::render() {
  drewThisFrame_ = false;
  // Without a window, a request to draw every frame or a pending capture, nobody would see the
  // picture.
  if (!window_ && !everyFrame_ && pendingCaptures_.empty()) return;
  if (!ready()) {
    for (const auto& p : pendingCaptures_) logf("screenshot {} not written: no GL context", p);
    // Requests that cannot be met are dropped, not retried next frame.
    pendingCaptures_.clear();
    return;
  }
  Vec2 s = world_.screenSize();
  drawFrame(std::max(1, static_cast<int>(s.x)), std::max(1, static_cast<int>(s.y)), nullptr);
  drewThisFrame_ = true;
  if (!pendingCaptures_.empty()) {
    // Read back once, however many paths are waiting.
    Image img = readResult();
    for (const auto& p : pendingCaptures_)
      if (img.savePng(p)) logf("screenshot written: {}", p);
    pendingCaptures_.clear();
  }
  if (window_) present();
}

void RenderSystem::endFrame() { submitted_.clear(); }

Image RenderSystem::capture() {
  if (!ready()) return {};
  Vec2 s = world_.screenSize();
  drawFrame(std::max(1, static_cast<int>(s.x)), std::max(1, static_cast<int>(s.y)), nullptr);
  return readResult();
}

bool RenderSystem::saveScreenshot(const std::string& path) {
  Image img = capture();
  if (img.empty()) {
    logf("screenshot {} not written: no GL context", path);
    return false;
  }
  if (!img.savePng(path)) return false;
  logf("screenshot written: {}", path);
  return true;
}

Image RenderSystem::lastFrame() {
  if (!hasFrame_) return capture();
  if (!ready()) return {};
  return readResult();
}

void RenderSystem::renderStereo(const StereoEye& left, const StereoEye& right) {
  if (!ready()) return;
  Camera* main = Camera::main(world_);
  Mat4 mainPose = main ? poseOf(*main->object()) : Mat4(1);
  for (const StereoEye* e : {&left, &right}) {
    if (!e->colorTexture || e->width <= 0 || e->height <= 0) continue;
    EyeOverride eo;
    // The eye's offset from the main camera. drawFrame() multiplies it by each camera's pose, so
    // the main camera lands on the eye's own pose and other cameras shift by the same offset.
    // Without a main camera the eye's world pose serves as the offset.
    eo.eyeInMain = glm::inverse(mainPose) * glm::inverse(e->view);
    eo.projection = e->projection;
    drawFrame(e->width, e->height, &eo);
    impl_->eye.wrap(e->colorTexture, e->width, e->height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->result->fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, impl_->eye.fbo());
    glBlitFramebuffer(0, 0, e->width, e->height, 0, 0, e->width, e->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace vt
