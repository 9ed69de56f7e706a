// Shader bodies of the GL backend, in the subset shared by GLSL 3.30 core and GLSL ES 3.00.
#pragma once

namespace eng::detail::shaders {

// Turns canvas positions, measured from the top left with y pointing down, into clip space, which
// is why y is negated. With u_viewport (800, 600), position (400, 150) becomes (0, 0.5). Both
// viewport sides must be non-zero. The out variables feed kCanvasFragment and must match its
// inputs by name and type. The string holds no #version line, so one has to come ahead of it when
// it is compiled.
inline constexpr const char* kCanvasVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outline;
layout(location = 4) in vec2 a_text;
uniform vec2 u_viewport;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_outline;
out vec2 v_text;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_outline = a_outline;
  v_text = a_text;
  gl_Position = vec4(a_position.x / u_viewport.x * 2.0 - 1.0, 1.0 - a_position.y / u_viewport.y * 2.0, 0.0, 1.0);
}
)";

// v_text.x picks the mode per vertex: zero or less multiplies colour by texture, above zero draws
// distance-field text and scales the edge softness. The 0.0001 floor keeps the two smoothstep
// edges apart, since equal edges are undefined. With v_text.y = 0.3, w = 0.05 and d = 0.4, fill is
// 0 and outer is 1, so the pixel shows pure outline. Along the fill edge rgb mixes towards
// v_outline.rgb even when the outline alpha is 0, so that rgb still matters.
inline constexpr const char* kCanvasFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_outline;
in vec2 v_text;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 tex = texture(u_texture, v_uv);
  if (v_text.x <= 0.0) {
    o_color = v_color * tex;
    return;
  }
  // Distance-field text: the fill edge is at 0.5, the outline reaches down to v_text.y.
  float d = tex.a;
  float w = max(fwidth(d) * 0.75 * v_text.x, 0.0001);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  float outer = smoothstep(v_text.y - w, v_text.y + w, d);
  o_color = vec4(mix(v_outline.rgb, v_color.rgb, fill), mix(v_outline.a * outer, v_color.a, fill));
}
)";

// i_row0 to i_row2 are the top three rows of the model matrix, with the translation in w: row (2,
// 0, 0, 5) moves x = 3 to 11. The cofactor equals the inverse transpose times the determinant, so
// no inverse is needed, and the sign factor undoes the flip of a mirror. Scaling x by 2 turns
// normal (1, 1, 0) into (1, 2, 0); its length is off, so kSceneFragment normalizes it. v_extra is
// flat because it carries a texture layer, which must not be interpolated.
inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_row0;
layout(location = 5) in vec4 i_row1;
layout(location = 6) in vec4 i_row2;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_emission;
layout(location = 9) in vec4 i_uvST;
layout(location = 10) in vec4 i_extra;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_emission;
flat out vec4 v_extra;
void main() {
  vec4 p = vec4(a_position, 1.0);
  vec3 world = vec3(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p));
  // Normals go through the cofactor of the model's linear part, right for any scale or mirror.
  vec3 c0 = vec3(i_row0.x, i_row1.x, i_row2.x);
  vec3 c1 = vec3(i_row0.y, i_row1.y, i_row2.y);
  vec3 c2 = vec3(i_row0.z, i_row1.z, i_row2.z);
  mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  v_normal = cofactor * a_normal * sign(dot(c0, cross(c1, c2)));
  v_world = world;
  v_uv = a_uv * i_uvST.xy + i_uvST.zw;
  v_color = a_color * i_color;
  v_emission = i_emission;
  v_extra = i_extra;
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kSceneFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_emission;
flat in vec4 v_extra;
uniform sampler2DArray u_albedo;
uniform sampler2DShadow u_shadowMap;
uniform int u_lit;
uniform int u_text;
uniform int u_cutout;
uniform int u_receiveShadows;
uniform vec3 u_cameraPosition;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_mainDirection;
uniform vec3 u_mainColor;
uniform int u_shadowsOn;
uniform mat4 u_shadowMatrix;
uniform float u_shadowStrength;
uniform float u_shadowTexel;
uniform int u_shadowSoft;
uniform int u_lightCount;
uniform vec4 u_lightPosition[16];
uniform vec4 u_lightColor[16];
uniform vec4 u_lightDirection[16];
uniform vec4 u_fog;
uniform vec3 u_fogColor;
layout(location = 0) out vec4 o_color;

float ShadowAt(vec3 world, vec3 n) {
  vec4 s = u_shadowMatrix * vec4(world + n * u_shadowTexel * 1.5, 1.0);
  vec3 c = s.xyz / s.w * 0.5 + 0.5;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  float z = c.z - 0.0008;
  // One filtered tap: a 2 x 2 texel edge.
  if (u_shadowSoft == 0) return texture(u_shadowMap, vec3(c.xy, z));
  // Four filtered taps half a texel apart: a soft 3 x 3 texel edge for the price of four lookups.
  vec2 texel = 0.75 / vec2(textureSize(u_shadowMap, 0));
  float lit = texture(u_shadowMap, vec3(c.xy + vec2(-texel.x, -texel.y), z));
  lit += texture(u_shadowMap, vec3(c.xy + vec2(texel.x, -texel.y), z));
  lit += texture(u_shadowMap, vec3(c.xy + vec2(-texel.x, texel.y), z));
  lit += texture(u_shadowMap, vec3(c.xy + vec2(texel.x, texel.y), z));
  return lit * 0.25;
}

void main() {
  vec4 albedo = v_color;
  vec4 tex = v_extra.x >= 0.0 ? texture(u_albedo, vec3(v_uv, v_extra.x)) : vec4(1.0);
  if (u_text == 1) {
    // Distance-field glyphs: fill inside 0.5, outline (colour in v_emission) down to v_extra.y.
    float d = tex.a;
    float w = max(fwidth(d) * 0.75 * v_extra.z, 0.0001);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float outer = smoothstep(v_extra.y - w, v_extra.y + w, d);
    albedo = vec4(mix(v_emission.rgb, v_color.rgb, fill), mix(v_emission.a * outer, v_color.a, fill));
    if (albedo.a < 0.01) discard;
  } else {
    albedo *= tex;
  }
  if (u_cutout == 1 && albedo.a < 0.5) discard;
  vec3 color = albedo.rgb;
  if (u_lit == 1) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -u_mainDirection), 0.0);
    float shadow = 1.0;
    if (u_shadowsOn == 1 && u_receiveShadows == 1 && ndl > 0.0) {
      shadow = mix(1.0, ShadowAt(v_world, n), u_shadowStrength);
    }
    vec3 light = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5) + u_mainColor * ndl * shadow;
    for (int i = 0; i < u_lightCount; ++i) {
      vec4 pos = u_lightPosition[i];
      vec4 col = u_lightColor[i];
      vec3 l;
      float attenuation = 1.0;
      if (col.w > 1.5) {
        l = -u_lightDirection[i].xyz;
      } else {
        vec3 toLight = pos.xyz - v_world;
        float d = length(toLight);
        l = toLight / max(d, 0.0001);
        float k = clamp(1.0 - (d * d) / (pos.w * pos.w), 0.0, 1.0);
        attenuation = k * k;
        if (col.w > 0.5) {
          float cosOuter = u_lightDirection[i].w;
          float cosInner = mix(cosOuter, 1.0, 0.25);
          attenuation *= smoothstep(cosOuter, cosInner, dot(-l, u_lightDirection[i].xyz));
        }
      }
      light += col.rgb * max(dot(n, l), 0.0) * attenuation;
    }
    color *= light;
    // A soft shoulder above 0.8 keeps sunlit sand and white suits from flattening into pure colour.
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
  }
  if (u_text == 0) color += v_emission.rgb;
  if (u_fog.x > 0.5) {
    float dist = length(v_world - u_cameraPosition);
    float f = 1.0;
    if (u_fog.x < 1.5) f = clamp((u_fog.z - dist) / max(u_fog.z - u_fog.y, 0.0001), 0.0, 1.0);
    else if (u_fog.x < 2.5) f = exp(-u_fog.w * dist);
    else f = exp(-(u_fog.w * dist) * (u_fog.w * dist));
    color = mix(u_fogColor, color, f);
  }
  o_color = vec4(color, albedo.a);
}
)";

// Places vertices with the same row products as kSceneVertex and reads them from the same
// attribute locations, so one vertex layout serves both. A change to the world transform there has
// to be repeated here, or shadows part from their objects.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_row0;
layout(location = 5) in vec4 i_row1;
layout(location = 6) in vec4 i_row2;
uniform mat4 u_viewProjection;
void main() {
  vec4 p = vec4(a_position, 1.0);
  gl_Position = u_viewProjection * vec4(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p), 1.0);
}
)";

// Depth is written without any shader code, so the body stays empty. Nothing is sampled or
// discarded, so surfaces drawn with u_cutout cast the shadow of their full geometry.
inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// Builds one oversized triangle, (-1, -1), (3, -1), (-1, 3), from gl_VertexID alone, so a draw of
// three vertices needs no attributes. Its depth equals the usual clear value of 1, so the depth
// test must accept equal values for the sky to appear.
inline constexpr const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_ndc = p;
  // On the far plane: drawn after the opaque geometry, the depth test leaves it only the empty pixels.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes and takes the direction between them; each point
// is divided by its own w first. Both gradients start at u_horizon, so there is no seam at dir.y =
// 0. Exponents below 1 make the colour change fastest near the horizon: dir.y = 0.1 is already
// about 25% of the way to u_top.
inline constexpr const char* kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 a = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
  vec4 b = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 c = dir.y >= 0.0 ? mix(u_horizon, u_top, pow(dir.y, 0.6)) : mix(u_horizon, u_ground, pow(-dir.y, 0.4));
  o_color = vec4(c, 1.0);
}
)";

}  // namespace eng::detail::shaders
