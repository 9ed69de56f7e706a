// The GL backend's scene passes: meshes and texture arrays on the GPU, the shadow map, the sky and the
// instanced opaque and see-through batches.
//
// [SECTION] Set-up
// [SECTION] Meshes and texture arrays
// [SECTION] Passes
#include <algorithm>
#include <cmath>
#include <set>

#include "eng/core/log.h"
#include "gl_backend.h"
#include "gl_shaders.h"

namespace eng::detail {
namespace {

// Draws the 3D part of a frame, one DrawView call per view. DrawView first brings texture arrays
// and instance data up to date, then renders the shadow map, and after that the opaque batches,
// the sky and the see-through batches into the scene target. Instances of all batches share one
// buffer, and a batch picks its range by its first instance. Meshes are uploaded on first use,
// from within DrawInstanced. The passes change GL state that later ones set again, so their order
// and the program in use matter.
constexpr int kInstanceAttribute = 4;  // instance attributes 4..10, one vec4 each
// Attributes 4 to 10 read the first 7 * 16 = 112 bytes of an InstanceData.
constexpr int kInstanceVec4s = 7;
// DrawView sends at most this many lights and drops the rest of the list.
constexpr size_t kMaxLights = 16;

// GL takes byte offsets into the bound buffer through a pointer parameter.
void* Offset(size_t bytes) {
  return reinterpret_cast<void*>(bytes);
}

void SetVec3(GLint at, const Vec3& v) {
  glUniform3f(at, v.x, v.y, v.z);
}
void SetColor3(GLint at, const Color& c) {
  glUniform3f(at, c.r, c.g, c.b);
}

}  // namespace

// [SECTION] Set-up

Status GlBackend::InitScene() {
  // Called from Init once gles_ is known, because the shader header depends on it.
  if (Status s = sceneProgram_.Build(gles_, shaders::kSceneVertex, shaders::kSceneFragment); !s) return s;
  if (Status s = shadowProgram_.Build(gles_, shaders::kShadowVertex, shaders::kShadowFragment); !s) return s;
  if (Status s = skyProgram_.Build(gles_, shaders::kSkyVertex, shaders::kSkyFragment); !s) return s;
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &emptyVao_);

  // Stands in for batches without a bucket. The scene program samples an array texture, so the
  // plain white_ texture can't be bound in its place.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteArray_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, whiteArray_);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  EnsureShadowMap();
  return {};
}

// Clears the caches and zeroes the handles, so nothing is left pointing at a deleted object.
void GlBackend::FreeScene() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  meshes_.clear();
  for (GlArray& a : arrays_) {
    if (a.id) glDeleteTextures(1, &a.id);
  }
  arrays_.clear();
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (whiteArray_) glDeleteTextures(1, &whiteArray_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  instanceVbo_ = emptyVao_ = whiteArray_ = shadowFbo_ = shadowMap_ = 0;
}

// Creates the map once and keeps it; views reuse it one after another.
void GlBackend::EnsureShadowMap() {
  if (shadowMap_) return;
  // A request for 100 becomes 256, and one for 8192 becomes 4096.
  shadowSize_ = std::clamp(def_.shadowMapSize, 256, 4096);
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of a depth comparison instead of the depth. Together with the
  // linear filter this can blend neighbouring results and soften the shadow's edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // There is no colour attachment, and desktop GL may call the framebuffer incomplete while a draw
  // or read buffer still names one.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Renderer: the shadow map target is incomplete");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// [SECTION] Meshes and texture arrays

GlBackend::GlMesh& GlBackend::MeshFor(const Mesh& mesh) {
  // A new id gets an empty entry, whose vao of 0 leads to creation below. The returned reference
  // stays valid until the mesh is released.
  GlMesh& m = meshes_[mesh.Id()];
  if (m.vao && m.version == mesh.Version()) return m;
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(MeshVertex, color)));
    // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
    // pointers are left to PointInstances, since they depend on the batch.
    for (int k = 0; k < kInstanceVec4s; ++k) {
      glEnableVertexAttribArray(static_cast<GLuint>(kInstanceAttribute + k));
      glVertexAttribDivisor(static_cast<GLuint>(kInstanceAttribute + k), 1);
    }
    // Recorded in the vertex array, which is why the update path below needs to bind only the
    // vertex array to get this buffer back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  } else {
    glBindVertexArray(m.vao);
    // The array buffer binding is not part of the vertex array, so it has to be made by hand
    // before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
               mesh.Vertices().data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  m.version = mesh.Version();
  // Keeps later element buffer bindings from changing this mesh's vertex array.
  glBindVertexArray(0);
  return m;
}

// Brings the GPU arrays in line with the buckets in three steps: recreate arrays that are too
// small, upload single changed layers, then rebuild the mipmaps of what was touched.
void GlBackend::SyncArrays(TextureArrays& arrays) {
  const auto& buckets = arrays.Buckets();
  if (arrays_.size() < buckets.size()) arrays_.resize(buckets.size());
  const std::vector<std::pair<int, int>> uploads = arrays.TakeUploads();
  std::set<int> touched, reallocated;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (size_t b = 0; b < buckets.size(); ++b) {
    const TextureArrays::Bucket& k = buckets[b];
    GlArray& a = arrays_[b];
    // Arrays only grow; one that is large enough keeps its storage and its contents.
    if (a.capacity >= k.capacity) continue;
    if (a.id) glDeleteTextures(1, &a.id);
    glGenTextures(1, &a.id);
    a.capacity = k.capacity;
    glBindTexture(GL_TEXTURE_2D_ARRAY, a.id);
    const bool mips = k.filter == TextureFilter::Trilinear;
    // Counts the levels down to 1 x 1: for 256 x 64, log2(256) = 8 gives 9 levels. The shorter
    // side reaches 1 earlier and is held there by the max below.
    const int levels = mips ? static_cast<int>(std::floor(std::log2(std::max(k.width, k.height)))) + 1 : 1;
    for (int level = 0; level < levels; ++level) {
      // Allocates storage without data; level 0 is filled below and the others by
      // glGenerateMipmap.
      glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, std::max(1, k.width >> level),
                   std::max(1, k.height >> level), a.capacity, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // The default maximum level is far higher, and a mipmapped texture lacking levels in its range
    // counts as incomplete.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GlFilterMin(k.filter));
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GlFilterMag(k.filter));
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GlWrap(k.wrap));
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GlWrap(k.wrap));
    // The new array starts empty, so all present layers are sent again, not just the changed ones.
    // Null entries are unused slots.
    for (size_t layer = 0; layer < k.layers.size(); ++layer) {
      if (!k.layers[layer]) continue;
      glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(layer), k.width, k.height, 1, GL_RGBA,
                      GL_UNSIGNED_BYTE, k.layers[layer]->Pixels().data());
    }
    reallocated.insert(static_cast<int>(b));
    touched.insert(static_cast<int>(b));
  }
  for (const auto& [bucket, layer] : uploads) {
    // Its layers were all sent above, so a second upload would be wasted.
    if (reallocated.count(bucket)) continue;
    const TextureArrays::Bucket& k = buckets[static_cast<size_t>(bucket)];
    const Texture* tex = k.layers[static_cast<size_t>(layer)];
    if (!tex) continue;
    glBindTexture(GL_TEXTURE_2D_ARRAY, arrays_[static_cast<size_t>(bucket)].id);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, k.width, k.height, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    tex->Pixels().data());
    touched.insert(bucket);
  }
  // Done after the uploads, so a bucket with several changed layers rebuilds its mipmaps once.
  for (int b : touched) {
    if (buckets[static_cast<size_t>(b)].filter != TextureFilter::Trilinear) continue;
    glBindTexture(GL_TEXTURE_2D_ARRAY, arrays_[static_cast<size_t>(b)].id);
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  }
}

// GL 3.3 and GL ES 3.0 have no draw call with a base instance, so the attribute pointers are moved
// to the batch's first instance instead. The third vec4, k = 2, then starts 32 bytes after that
// base.
void GlBackend::PointInstances(uint32_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
  for (int k = 0; k < kInstanceVec4s; ++k) {
    glVertexAttribPointer(static_cast<GLuint>(kInstanceAttribute + k), 4, GL_FLOAT, GL_FALSE,
                          sizeof(InstanceData), Offset(base + static_cast<size_t>(k) * sizeof(Vec4)));
  }
}

void GlBackend::DrawInstanced(const DrawBatch& b) {
  // Has to come before the bind below, because an upload in MeshFor ends with no vertex array
  // bound.
  const GlMesh& m = MeshFor(*b.state.mesh);
  glBindVertexArray(m.vao);
  PointInstances(b.firstInstance);
  // Covers the full index list, for batches that name no sub-mesh.
  const SubMesh whole{0, static_cast<uint32_t>(b.state.mesh->Indices().size())};
  const SubMesh& sub = b.state.subMesh == kWholeMesh ? whole : b.state.mesh->SubMeshes()[b.state.subMesh];
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                          Offset(static_cast<size_t>(sub.firstIndex) * sizeof(uint32_t)),
                          static_cast<GLsizei>(b.instanceCount));
}

// [SECTION] Passes

void GlBackend::DrawView(const ViewPacket& v, TextureArrays& arrays) {
  // Comes first because it may replace array textures that the batches bind by bucket.
  SyncArrays(arrays);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // One upload serves the shadow, opaque and see-through batches alike, so it must precede all
  // three.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.instances.size() * sizeof(InstanceData)),
               v.instances.data(), GL_STREAM_DRAW);
  // Runs before BindSceneTarget, since it switches to its own framebuffer and viewport.
  if (v.shadows && !v.shadow.empty()) DrawShadows(v);

  BindSceneTarget();
  glViewport(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
  // glClear ignores the viewport but obeys the scissor rectangle, so this keeps the clear from
  // wiping other views in the same target.
  glEnable(GL_SCISSOR_TEST);
  glScissor(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
  glDepthMask(GL_TRUE);
  if (v.clear == CameraClear::SolidColor) {
    glClearColor(v.background.r, v.background.g, v.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (v.clear != CameraClear::Nothing) {
    // Colour is left alone: a sky view gets its background from DrawSky later, and other modes
    // keep what is already there.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  // glUniform calls act on the program in use, so this must precede them.
  sceneProgram_.Use();
  const EnvironmentSettings& env = v.environment;
  glUniformMatrix4fv(sceneProgram_.Uniform("u_viewProjection"), 1, GL_FALSE, &v.viewProjection[0][0]);
  glUniformMatrix4fv(sceneProgram_.Uniform("u_shadowMatrix"), 1, GL_FALSE, &v.shadowViewProjection[0][0]);
  // Texture unit 0 holds the batch's texture array and unit 1 the shadow map.
  glUniform1i(sceneProgram_.Uniform("u_albedo"), 0);
  glUniform1i(sceneProgram_.Uniform("u_shadowMap"), 1);
  SetVec3(sceneProgram_.Uniform("u_cameraPosition"), v.cameraPosition);
  SetColor3(sceneProgram_.Uniform("u_ambientSky"), env.ambientSky);
  SetColor3(sceneProgram_.Uniform("u_ambientGround"), env.ambientGround);
  SetVec3(sceneProgram_.Uniform("u_mainDirection"), v.mainLightDirection);
  SetColor3(sceneProgram_.Uniform("u_mainColor"), v.hasMainLight ? v.mainLightColor : Color::Black());
  glUniform1i(sceneProgram_.Uniform("u_shadowsOn"), v.shadows ? 1 : 0);
  glUniform1f(sceneProgram_.Uniform("u_shadowStrength"), v.shadowStrength);
  glUniform1f(sceneProgram_.Uniform("u_shadowTexel"), v.shadowTexel);
  glUniform1i(sceneProgram_.Uniform("u_shadowSoft"), def_.softShadows ? 1 : 0);
  const size_t lights = std::min(v.lights.size(), kMaxLights);
  glUniform1i(sceneProgram_.Uniform("u_lightCount"), static_cast<GLint>(lights));
  if (lights > 0) {
    // glUniform4fv wants tightly packed arrays, so the light records are split into three. The
    // check for lights > 0 also guards the access to element 0.
    std::vector<Vec4> pos(lights), col(lights), dir(lights);
    for (size_t i = 0; i < lights; ++i) {
      pos[i] = v.lights[i].positionRange;
      col[i] = v.lights[i].colorType;
      dir[i] = v.lights[i].directionCosine;
    }
    glUniform4fv(sceneProgram_.Uniform("u_lightPosition"), static_cast<GLsizei>(lights), &pos[0].x);
    glUniform4fv(sceneProgram_.Uniform("u_lightColor"), static_cast<GLsizei>(lights), &col[0].x);
    glUniform4fv(sceneProgram_.Uniform("u_lightDirection"), static_cast<GLsizei>(lights), &dir[0].x);
  }
  glUniform4f(sceneProgram_.Uniform("u_fog"), static_cast<float>(env.fog), env.fogStart, env.fogEnd,
              env.fogDensity);
  SetColor3(sceneProgram_.Uniform("u_fogColor"), env.fogColor);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  // DrawBatches and the mesh textures rely on unit 0 being active; otherwise their binds would go
  // to the shadow map's unit.
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Clockwise triangles count as front faces, the opposite of GL's default.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  DrawBatches(v, v.opaque, false);
  // The sky after the opaque batches, on the far plane behind them: only the pixels they left are shaded.
  if (v.clear == CameraClear::Sky) {
    DrawSky(v);
    // DrawSky leaves its own program in use, and the uniforms set by DrawBatches would go there.
    sceneProgram_.Use();
  }
  DrawBatches(v, v.transparent, true);
  // A depth mask left off would also block later depth clears.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void GlBackend::DrawBatches(const ViewPacket&, const std::vector<DrawBatch>& batches, bool seeThrough) {
  // See-through batches are tested against the depth of the opaque ones but don't write their own,
  // so they don't hide each other.
  if (seeThrough) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  // -1 matches no real value, so the first batch sets everything. The memory lasts for one call
  // only, because DrawSky changes culling and blending between the two calls.
  int lit = -1, text = -1, cutout = -1, receive = -1, cull = -1, additive = -1;
  // Skips the GL call when the value equals the one sent for the previous batch.
  const auto set = [&](int& last, int value, const char* name) {
    if (last == value) return;
    glUniform1i(sceneProgram_.Uniform(name), value);
    last = value;
  };
  for (const DrawBatch& b : batches) {
    const DrawState& s = b.state;
    set(lit, s.lit ? 1 : 0, "u_lit");
    set(text, s.text ? 1 : 0, "u_text");
    set(cutout, s.blend == BlendMode::Cutout ? 1 : 0, "u_cutout");
    set(receive, s.receiveShadows ? 1 : 0, "u_receiveShadows");
    if (cull != (s.doubleSided ? 0 : 1)) {
      cull = s.doubleSided ? 0 : 1;
      if (cull)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
    }
    // Opaque batches have blending disabled, so the blend function is set for see-through ones
    // alone. Additive blending keeps the target's alpha as it is, by the factors zero and one.
    if (seeThrough && additive != (s.blend == BlendMode::Additive ? 1 : 0)) {
      additive = s.blend == BlendMode::Additive ? 1 : 0;
      if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // A negative bucket means the batch has no texture.
    glBindTexture(GL_TEXTURE_2D_ARRAY,
                  s.bucket >= 0 ? arrays_[static_cast<size_t>(s.bucket)].id : whiteArray_);
    DrawInstanced(b);
  }
}

void GlBackend::DrawShadows(const ViewPacket& v) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // The map is shared between views, so depths from an earlier one must go first.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Without culling both sides of a surface cast a shadow, so open or single-sided meshes work
  // too.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away, more on steep slopes, so that lit surfaces don't shadow
  // themselves through rounding.
  glPolygonOffset(1.5f, 3.0f);
  shadowProgram_.Use();
  glUniformMatrix4fv(shadowProgram_.Uniform("u_viewProjection"), 1, GL_FALSE, &v.shadowViewProjection[0][0]);
  // Reads the instance buffer DrawView has just filled.
  for (const DrawBatch& b : v.shadow) DrawInstanced(b);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

void GlBackend::DrawSky(const ViewPacket& v) {
  glEnable(GL_DEPTH_TEST);
  // Cleared depth is 1.0, the same as the far plane. With GL_LESS the sky would fail the test
  // where nothing was drawn.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  skyProgram_.Use();
  glUniformMatrix4fv(skyProgram_.Uniform("u_inverseViewProjection"), 1, GL_FALSE,
                     &v.inverseViewProjection[0][0]);
  SetColor3(skyProgram_.Uniform("u_top"), v.environment.skyTop);
  SetColor3(skyProgram_.Uniform("u_horizon"), v.environment.skyHorizon);
  SetColor3(skyProgram_.Uniform("u_ground"), v.environment.skyGround);
  // Core profile GL refuses to draw without a vertex array, even when no attributes are read.
  glBindVertexArray(emptyVao_);
  // No buffer feeds these three vertices, so the vertex shader has to produce their positions
  // itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace eng::detail
