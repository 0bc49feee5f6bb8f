/*
 * Renders a recorded frame with OpenGL 3.3 on an EGL context that has no surface, and reads the
 * pixels back into memory. create sets up the context or returns null with a reason; drawTargets
 * then renders the cameras that have a render texture and draw the others, both through
 * drawCamera. Programs, mesh buffers, textures and framebuffers live in caches inside Impl and are
 * refilled when the change count, upload count or size of their source moves. signature reduces
 * what a frame reads to one number, and signatureHolds lets it return the last number without
 * hashing. GL calls need the context to be current, which draw, drawTargets and vertexPositions
 * see to on entry.
 */
#include "engine/window/GlScene.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/WordHash.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <set>
#include <type_traits>
#include <unordered_map>

namespace engine::window {

namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// A file that cannot be opened yields an empty string, not an error. For the manifest that makes
// the JSON parser throw, which create catches and logs.
std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The keywords as #defines right after the #version line.
std::string withDefines(const std::string& src, const std::vector<std::string>& keywords) {
    std::string defines;
    for (const auto& k : keywords) defines += "#define " + k + " 1\n";
    const std::size_t eol = src.find('\n');
    // GLSL accepts only comments and white space ahead of #version, so the defines cannot simply
    // go first. With the keyword INSTANCED, "#version 330 core\nvoid main..." becomes "#version
    // 330 core\n#define INSTANCED 1\nvoid main...". A source that does not open with a #version
    // line gets the defines at its top.
    if (src.rfind("#version", 0) == 0 && eol != std::string::npos) return src.substr(0, eol + 1) + defines + src.substr(eol + 1);
    return defines + src;
}

// Returns 0 on failure, with the file name and the driver's log in error and the shader object
// already deleted. On success error is left as it was and the caller owns the shader.
GLuint compile(GLenum kind, const std::string& src, const std::string& file, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = file + ": " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The mesh's interleaved streams by attribute location: floats and byte offset (location 3 is the draw
// groups' visible index, from its own buffer).
struct Stream {
    GLuint location;
    GLint floats;
    std::size_t offset;
};
// Each offset is the sum of the floats before it times four: 3 floats of position put the normal
// at 12, 3 more put the colour at 24, 4 more put the first uv at 40, and so on up to 64 + 16 = 80,
// the stride. The order must match the one in which mesh() appends a vertex's values.
constexpr Stream kStreams[] = {{0, 3, 0}, {1, 3, 12}, {2, 4, 24}, {4, 2, 40}, {5, 4, 48}, {6, 4, 64}};
constexpr GLsizei kVertexStride = 20 * 4;

// The keyword a program is compiled with to read per-instance attributes.
constexpr const char* kInstancedKeyword = "INSTANCED";

// A mesh as uploaded. changes is the mesh's change count at that upload, and a vao of 0 means that
// nothing has been created yet.
struct MeshBuffers {
    std::uint32_t changes = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<std::size_t, GLsizei>> subMeshes;   // byte offset and index count
};

} // namespace

// The EGL context, the GL objects and the caches that own their names. Its methods issue GL calls
// without making the context current, so they rely on the calling GlScene method having done that.
struct GlScene::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    std::filesystem::path shaderDir;
    std::map<std::string, std::vector<std::string>> shaderFiles;   // from the manifest
    struct Program {
        GLuint id = 0;
        // A location of -1 means the linked program has no such uniform. GL ignores writes to
        // location -1, so the draw methods set these without testing.
        GLint viewProjection = -1, instanceData = -1, instanceBase = -1, instanced = -1, objectToWorld = -1,
              baseColor = -1, lightDirection = -1, lightColor = -1, ambientColor = -1, nightColor = -1,
              nightColor2 = -1, nightRatio = -1, indoor = -1;
        // Every other uniform, by the property id of its name: material and renderer values are set by name.
        std::vector<std::pair<int, GLint>> floats, vectors, samplers;
        // Attributes named as properties ("_ObjectToWorld", "_IsAnim") are read per instance, by location;
        // the others are the mesh's streams.
        struct InstanceAttribute {
            int id = 0;
            GLuint location = 0;
            GLint floats = 0;   // 1, 4 or 16 (a matrix over four locations)
        };
        // Kept sorted by location. instanceVao lays the attributes out in this order and
        // fillInstances writes values in this order, so the list must not change once a program
        // has been read.
        std::vector<InstanceAttribute> instanceAttributes;
        std::vector<GLuint> streams;
        // Floats per instance, the sum over the attributes: a matrix, a colour and one float make
        // 16 + 4 + 1 = 21, a stride of 84 bytes.
        GLsizei instanceFloats = 0;
        // Instanced drawing needs at least each instance's matrix, and only attributes it can fill.
        bool drawsInstances = false;
    };
    // Uploaded textures by instance id, with the upload they hold.
    struct GpuTexture {
        GLuint id = 0;
        int uploads = -1;
    };
    std::unordered_map<int, GpuTexture> textures;
    // A std::map leaves its nodes in place when it grows, so the program pointers that drawMeshes
    // collects hold while further programs are added.
    std::map<std::string, Program> programs;   // by shader and keywords; id 0: failed, skipped
    std::unordered_map<int, MeshBuffers> meshes;   // by instance id: a new mesh at a freed address is new
    struct BufferTexture {
        GLuint buffer = 0, texture = 0;
        std::size_t size = 0;
    };
    std::unordered_map<const render::GraphicsBuffer*, BufferTexture> buffers;
    // Feeds attribute location 3 of the mesh vertex arrays. It is refilled before a draw, while
    // its name stays the same because the vertex arrays have recorded it.
    GLuint visibleVbo = 0;
    // Per-instance values of one instanced draw at a time; the vertex arrays reading them, by mesh and program.
    GLuint instanceVbo = 0;
    std::map<std::pair<int, GLuint>, GLuint> instanceVaos;
    std::vector<float> instanceData;
    GLuint fbo = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
    // One framebuffer per render texture, by instance id.
    struct Offscreen {
        Ref<RenderTexture> texture;
        GLuint fbo = 0, colour = 0, depth = 0;
        int width = 0, height = 0, depthBits = 0;
        bool drawn = false;   // this frame
    };
    std::unordered_map<int, Offscreen> offscreen;

    // Assigning a fresh value zeroes the names as well as dropping the texture reference, so
    // offscreenFor sees an fbo of 0 and builds anew.
    static void free(Offscreen& o) {
        glDeleteFramebuffers(1, &o.fbo);
        glDeleteRenderbuffers(1, &o.colour);
        if (o.depth) glDeleteRenderbuffers(1, &o.depth);
        o = {};
    }

    // Gives the framebuffer for a render texture, building it on first use, or null when the
    // reference is empty or its texture is not created. Adding to an unordered_map does not move
    // existing elements, so drawTargets may keep these pointers until the next sweep erases
    // entries.
    Offscreen* offscreenFor(const Ref<RenderTexture>& ref) {
        RenderTexture* t = ref.get();
        if (!t || !t->isCreated()) return nullptr;
        Offscreen& o = offscreen[t->instanceId()];
        // Renderbuffers are rebuilt when the texture was resized, got another depth setting, or is
        // another object under the same id. Going from 256 by 256 to 512 by 256, for example,
        // frees the old set first.
        if (o.fbo && (o.texture.get() != t || o.width != t->width || o.height != t->height || o.depthBits != t->depthBits()))
            free(o);
        if (o.fbo) return &o;
        o.texture = ref;
        o.width = t->width;
        o.height = t->height;
        o.depthBits = t->depthBits();
        glGenFramebuffers(1, &o.fbo);
        glGenRenderbuffers(1, &o.colour);
        glBindRenderbuffer(GL_RENDERBUFFER, o.colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, o.width, o.height);
        glBindFramebuffer(GL_FRAMEBUFFER, o.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, o.colour);
        // A positive depth setting gets a 24-bit buffer whatever its number, so 16 also allocates
        // 24. With 0 there is no depth attachment, and GL then lets every fragment pass the depth
        // test.
        if (o.depthBits > 0) {
            glGenRenderbuffers(1, &o.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, o.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, o.width, o.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, o.depth);
        }
        return &o;
    }

    // Frees the framebuffers of textures released or destroyed since the last frame.
    void sweepOffscreen() {
        for (auto it = offscreen.begin(); it != offscreen.end();) {
            RenderTexture* t = it->second.texture.get();
            // An entry without a framebuffer goes too. offscreenFor may have reset one with free,
            // and its reference is then empty.
            if (it->second.fbo && t && t->isCreated()) {
                ++it;
                continue;
            }
            if (it->second.fbo) free(it->second);
            // erase returns the next entry; advancing the erased iterator instead would be
            // invalid.
            it = offscreen.erase(it);
        }
    }

    // Finds or builds the program for a shader and its keywords, "Lit" with FOG being cached as
    // "Lit FOG". The order of the keywords is part of the key, so the same set in another order is
    // compiled separately. A failure is cached as well, with id 0, so its error is logged once and
    // not on every draw; callers must test the id.
    const Program& program(const std::string& shader, const std::vector<std::string>& keywords) {
        std::string key = shader;
        for (const auto& k : keywords) key += " " + k;
        if (auto it = programs.find(key); it != programs.end()) return it->second;
        Program& p = programs[key];
        auto files = shaderFiles.find(shader);
        if (files == shaderFiles.end()) {
            log(LogLevel::Error, "gl: no shader " + shader + " in Shaders.json: its objects are skipped");
            return p;
        }
        std::string vertFile, fragFile;
        // A name ending in .vert is the vertex shader and whatever else is listed counts as the
        // fragment shader. With several of one kind the last wins.
        for (const auto& f : files->second) (f.ends_with(".vert") ? vertFile : fragFile) = f;
        std::string error;
        GLuint vs = compile(GL_VERTEX_SHADER, withDefines(readText(shaderDir / vertFile), keywords), vertFile, error);
        // The fragment shader is not compiled once the vertex shader has failed, so error keeps
        // the first message.
        GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, withDefines(readText(shaderDir / fragFile), keywords), fragFile, error) : 0;
        if (vs && fs) {
            GLuint id = glCreateProgram();
            glAttachShader(id, vs);
            glAttachShader(id, fs);
            // Lets vertexPositions read a program's positions back.
            const char* varyings[] = {"gl_Position"};
            // The choice of captured outputs takes effect at link time, so it has to precede
            // glLinkProgram.
            glTransformFeedbackVaryings(id, 1, varyings, GL_INTERLEAVED_ATTRIBS);
            glLinkProgram(id);
            GLint ok = 0;
            glGetProgramiv(id, GL_LINK_STATUS, &ok);
            if (ok) {
                p.id = id;
            } else {
                char text[2048] = {};
                glGetProgramInfoLog(id, sizeof text, nullptr, text);
                error = vertFile + " + " + fragFile + ": " + text;
                glDeleteProgram(id);
            }
        }
        // A linked program keeps its attached shaders alive: deleting them here only flags them,
        // and GL frees them along with the program.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        if (!p.id) {
            log(LogLevel::Error, "gl: shader " + shader + " does not compile: " + error);
            return p;
        }
        p.viewProjection = glGetUniformLocation(p.id, "_ViewProjection");
        p.instanceData = glGetUniformLocation(p.id, "_InstanceData");
        p.instanceBase = glGetUniformLocation(p.id, "_InstanceBase");
        p.instanced = glGetUniformLocation(p.id, "_Instanced");
        p.objectToWorld = glGetUniformLocation(p.id, "_ObjectToWorld");
        p.baseColor = glGetUniformLocation(p.id, "_BaseColor");
        p.lightDirection = glGetUniformLocation(p.id, "_LightDirection");
        p.lightColor = glGetUniformLocation(p.id, "_LightColor");
        p.ambientColor = glGetUniformLocation(p.id, "_AmbientColor");
        p.nightColor = glGetUniformLocation(p.id, "_NightColor");
        p.nightColor2 = glGetUniformLocation(p.id, "_NightColor2");
        p.nightRatio = glGetUniformLocation(p.id, "_NightRatio");
        p.indoor = glGetUniformLocation(p.id, "_Indoor");
        // These are set by the draw methods through the locations above. Leaving them out of the
        // lists below keeps setValues from overwriting them with a material's value of the same
        // name.
        static const std::set<std::string> builtIn = {"_ViewProjection", "_InstanceData", "_InstanceBase", "_Instanced",
            "_ObjectToWorld", "_BaseColor", "_LightDirection", "_LightColor", "_AmbientColor", "_NightColor",
            "_NightColor2", "_NightRatio", "_Indoor"};
        GLint count = 0;
        glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[128] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
            if (builtIn.count(name)) continue;
            const GLint at = glGetUniformLocation(p.id, name);
            const int id = shader::propertyToId(name);
            // Uniforms of other types, such as vec3 or int, are not listed, so setValues leaves
            // them at what they hold after linking.
            if (type == GL_FLOAT) p.floats.emplace_back(id, at);
            else if (type == GL_FLOAT_VEC4) p.vectors.emplace_back(id, at);
            else if (type == GL_SAMPLER_2D) p.samplers.emplace_back(id, at);
        }
        readAttributes(p);
        return p;
    }

    // Splits the program's active attributes by name into mesh streams and per-instance values,
    // then decides whether it can draw instanced. With "_ObjectToWorld" as a mat4 and "_BaseColor"
    // as a vec4 it has 20 floats per instance and can. Without that matrix, or with a further "_"
    // attribute of type vec2, it cannot, and drawMeshes falls back to single draws.
    static void readAttributes(Program& p) {
        static const int objectToWorldId = shader::propertyToId("_ObjectToWorld");
        GLint count = 0;
        glGetProgramiv(p.id, GL_ACTIVE_ATTRIBUTES, &count);
        bool fillable = true, matrix = false;
        for (GLint i = 0; i < count; ++i) {
            char name[128] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveAttrib(p.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
            const GLint at = glGetAttribLocation(p.id, name);
            if (at < 0) continue;   // built-ins such as gl_VertexID
            if (name[0] != '_') {
                p.streams.push_back(static_cast<GLuint>(at));
                continue;
            }
            // 0 marks a type that fillInstances has no values for; it makes the whole program
            // unfit for instancing.
            const GLint floats = type == GL_FLOAT ? 1 : type == GL_FLOAT_VEC4 ? 4 : type == GL_FLOAT_MAT4 ? 16 : 0;
            const int id = shader::propertyToId(name);
            // The only matrix a draw carries is its object's.
            fillable = fillable && floats > 0 && size == 1 && (floats != 16 || id == objectToWorldId);
            matrix = matrix || (id == objectToWorldId && floats == 16);
            p.instanceAttributes.push_back({id, static_cast<GLuint>(at), floats});
        }
        // GL reports attributes in no promised order. Sorting gives the same layout for the same
        // set of locations.
        std::sort(p.instanceAttributes.begin(), p.instanceAttributes.end(),
                  [](const auto& a, const auto& b) { return a.location < b.location; });
        for (const auto& a : p.instanceAttributes) p.instanceFloats += a.floats;
        p.drawsInstances = fillable && matrix;
    }

    // Whether two draws set the program's uniforms alike, so one draw can stand for both.
    static bool sameUniforms(const Program& p, const ShaderProperties& a, const ShaderProperties& b) {
        // Looks only at properties the program reads, so draws that differ in some other value
        // still share a batch. Per-instance attributes are not compared here, since each instance
        // brings its own.
        for (const auto& [id, at] : p.floats) {
            auto x = a.floats.find(id), y = b.floats.find(id);
            // A value present in one draw and absent in the other counts as a difference even if
            // it equals a default, because setValues writes just the values that are present.
            if ((x == a.floats.end()) != (y == b.floats.end()) || (x != a.floats.end() && x->second != y->second))
                return false;
        }
        for (const auto& [id, at] : p.vectors) {
            auto x = a.vectors.find(id), y = b.vectors.find(id);
            if ((x == a.vectors.end()) != (y == b.vectors.end()) || (x != a.vectors.end() && x->second != y->second))
                return false;
        }
        for (const auto& [id, at] : p.samplers)
            if (a.getTexture(id) != b.getTexture(id)) return false;
        return true;
    }

    // The mesh's streams the program reads, and its per-instance attributes from instanceVbo.
    GLuint instanceVao(const Mesh& m, const MeshBuffers& mb, const Program& p) {
        // The key holds no change count, and needs none: mesh() refills the same buffer names when
        // a mesh changes, and a vertex array refers to buffers by name. The caller must have
        // called mesh() first, so that mb holds real buffers.
        GLuint& vao = instanceVaos[{m.instanceId(), p.id}];
        if (vao) return vao;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, mb.vbo);
        // The index buffer binding is stored in the bound vertex array, so this has to come after
        // glBindVertexArray.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mb.ibo);
        // Streams the program does not read are left off, since their locations may be taken by
        // its per-instance attributes.
        for (const Stream& s : kStreams)
            if (std::find(p.streams.begin(), p.streams.end(), s.location) != p.streams.end()) {
                glEnableVertexAttribArray(s.location);
                glVertexAttribPointer(s.location, s.floats, GL_FLOAT, GL_FALSE, kVertexStride,
                                      reinterpret_cast<void*>(s.offset));
            }
        // glVertexAttribPointer records the array buffer bound at the time of the call: the
        // streams above stay with the mesh's buffer and what follows reads instanceVbo.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        std::size_t offset = 0;
        // A matrix takes four locations, one per column. At location 8 it fills 8 to 11 with byte
        // offsets 0, 16, 32 and 48, and the next attribute starts at 64.
        for (const auto& a : p.instanceAttributes)
            for (GLint c = 0; c < (a.floats == 16 ? 4 : 1); ++c) {
                const GLuint at = a.location + static_cast<GLuint>(c);
                const GLint n = a.floats == 16 ? 4 : a.floats;
                glEnableVertexAttribArray(at);
                glVertexAttribPointer(at, n, GL_FLOAT, GL_FALSE, p.instanceFloats * 4, reinterpret_cast<void*>(offset));
                // A divisor of 1 advances the attribute once per instance instead of once per
                // vertex.
                glVertexAttribDivisor(at, 1);
                offset += static_cast<std::size_t>(n) * 4;
            }
        glBindVertexArray(0);
        return vao;
    }

    // Each draw's values for the program's per-instance attributes, one instance after another. A value the
    // draw lacks is 0, a colour white (the uniform path's default).
    void fillInstances(const Program& p, const std::vector<const render::MeshDraw*>& draws) {
        static const int baseColorId = shader::propertyToId("_BaseColor");
        // Clearing keeps the vector's capacity, so later batches can fill it without allocating.
        // Three draws with 21 floats each leave 63 floats, 252 bytes.
        instanceData.clear();
        for (const render::MeshDraw* m : draws)
            for (const auto& a : p.instanceAttributes) {
                if (a.floats == 16) {
                    // The matrix is stored column by column without gaps, which matches the four
                    // column attributes set up by instanceVao.
                    const float* f = &m->localToWorld[0][0];
                    instanceData.insert(instanceData.end(), f, f + 16);
                } else if (a.floats == 4) {
                    auto it = m->values.vectors.find(a.id);
                    const vec4 v = it != m->values.vectors.end() ? it->second : a.id == baseColorId ? vec4(1) : vec4(0);
                    instanceData.insert(instanceData.end(), {v.x, v.y, v.z, v.w});
                } else {
                    auto it = m->values.floats.find(a.id);
                    instanceData.push_back(it != m->values.floats.end() ? it->second : 0.f);
                }
            }
    }

    // A run-time texture's last upload; 0 for one never applied or of a format the back end does not sample.
    GLuint texture(const Texture2D& t) {
        GpuTexture& g = textures[t.instanceId()];
        // An unchanged upload count means that the texels on the GPU are current. Otherwise the
        // code below fills the same texture name again, so a name once handed out stays in use.
        if (g.id && g.uploads == t.uploadCount()) return g.id;
        const auto bytes = t.uploadedData();
        GLint internal = 0;
        GLenum type = 0;
        switch (t.textureFormat()) {
        case TextureFormat::RGBAHalf: internal = GL_RGBA16F, type = GL_HALF_FLOAT; break;
        case TextureFormat::RGBAFloat: internal = GL_RGBA32F, type = GL_FLOAT; break;
        case TextureFormat::RGBA32: internal = GL_RGBA8, type = GL_UNSIGNED_BYTE; break;
        // The texture's cache entry stays behind with its old count, so the format is looked at
        // again on the next call.
        default: return 0;
        }
        const std::size_t need = static_cast<std::size_t>(t.width) * t.height * Texture2D::bytesPerTexel(t.textureFormat());
        // glTexImage2D reads a full image from the pointer, and a shorter buffer would be read
        // past its end. A 4 by 4 RGBA32 image needs 64 bytes. The test for positive sizes also
        // turns down a need computed from a negative width or height.
        if (t.width <= 0 || t.height <= 0 || bytes.size() < need) return 0;
        if (!g.id) glGenTextures(1, &g.id);
        g.uploads = t.uploadCount();
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, t.width, t.height, 0, GL_RGBA, type, bytes.data());
        // Nearest filtering and clamping return stored texels unblended, and the maximum level of
        // 0 says that there are no mipmaps to look for.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        return g.id;
    }

    // The values the program names, from the draw's merged material and renderer values. Samplers take
    // units from 1 (unit 0 holds the instance buffer).
    void setValues(const Program& p, const ShaderProperties& values) {
        for (const auto& [id, at] : p.floats)
            if (auto it = values.floats.find(id); it != values.floats.end()) glUniform1f(at, it->second);
        for (const auto& [id, at] : p.vectors)
            if (auto it = values.vectors.find(id); it != values.vectors.end())
                glUniform4f(at, it->second.x, it->second.y, it->second.z, it->second.w);
        GLint unit = 1;
        for (const auto& [id, at] : p.samplers) {
            const Texture2D* t = values.getTexture(id);
            // The unit is selected before texture() runs, because an upload in there binds to
            // whichever unit is active. The first sampler gets unit 1, the second unit 2.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            // A property without a texture, or with one that cannot be sampled, binds 0, so the
            // texture of an earlier draw does not show through.
            glBindTexture(GL_TEXTURE_2D, t ? texture(*t) : 0);
            glUniform1i(at, unit++);
        }
        // Other code binds without selecting a unit first, as buffer() does, and expects unit 0 to
        // be active.
        glActiveTexture(GL_TEXTURE0);
    }

    // Returns the GPU copy of a mesh, uploading it if it is new or its change count moved. A
    // changed mesh reuses its vertex array and buffers, which keeps the arrays cached in
    // instanceVaos usable. Every sub-mesh goes into one index buffer.
    MeshBuffers& mesh(const Mesh& m) {
        MeshBuffers& b = meshes[m.instanceId()];
        if (b.vao && b.changes == m.changeCount()) return b;
        if (!b.vao) {
            glGenVertexArrays(1, &b.vao);
            glGenBuffers(1, &b.vbo);
            glGenBuffers(1, &b.ibo);
        }
        b.changes = m.changeCount();
        // Interleaved: position, normal, colour, uv 0, uv 2, uv 3.
        const std::size_t n = m.vertices.size();
        std::vector<float> v;
        // Twenty floats per vertex is the 80 byte stride in floats.
        v.reserve(n * 20);
        for (std::size_t i = 0; i < n; ++i) {
            const vec3 p = m.vertices[i];
            // The optional streams may be empty or shorter than the vertex list. A vertex beyond
            // their end gets a default: normal straight up, white colour, zeros for the uv sets.
            const vec3 nn = i < m.normals.size() ? m.normals[i] : vec3(0, 1, 0);
            const vec4 c = i < m.colors.size() ? m.colors[i] : vec4(1);
            const vec2 uv = i < m.uv.size() ? m.uv[i] : vec2(0);
            const vec4 a = i < m.uv2.size() ? m.uv2[i] : vec4(0);
            const vec4 b = i < m.uv3.size() ? m.uv3[i] : vec4(0);
            v.insert(v.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, c.x, c.y, c.z, c.w, uv.x, uv.y, a.x, a.y, a.z, a.w,
                               b.x, b.y, b.z, b.w});
        }
        std::vector<std::uint32_t> indices;
        b.subMeshes.clear();
        for (const auto& s : m.subMeshes) {
            // glDrawElements wants its start in bytes. Sub-meshes of 6 and 3 indices are recorded
            // as (0, 6) and (24, 3).
            b.subMeshes.emplace_back(indices.size() * 4, static_cast<GLsizei>(s.size()));
            indices.insert(indices.end(), s.begin(), s.end());
        }
        // Bound ahead of the buffers because the index buffer binding and the attribute setup
        // below are recorded in it.
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * 4), v.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
        for (const Stream& s : kStreams) {
            glEnableVertexAttribArray(s.location);
            glVertexAttribPointer(s.location, s.floats, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<void*>(s.offset));
        }
        glBindBuffer(GL_ARRAY_BUFFER, visibleVbo);
        glEnableVertexAttribArray(3);
        glVertexAttribIPointer(3, 1, GL_INT, 4, nullptr);
        glVertexAttribDivisor(3, 1);
        // Unbinding keeps a later index buffer binding from being recorded in this mesh's array.
        glBindVertexArray(0);
        return b;
    }

    // Mirrors a graphics buffer on the GPU and exposes it as a buffer texture, which the shader
    // can index freely. The first call uploads everything; later calls send just the range written
    // since.
    BufferTexture& buffer(render::GraphicsBuffer& g) {
        BufferTexture& b = buffers[&g];
        auto bytes = g.bytes();
        if (!b.buffer) {
            glGenBuffers(1, &b.buffer);
            glGenTextures(1, &b.texture);
            glBindBuffer(GL_TEXTURE_BUFFER, b.buffer);
            glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_DYNAMIC_DRAW);
            b.size = bytes.size();
            glBindTexture(GL_TEXTURE_BUFFER, b.texture);
            // RGBA32F makes one texel 16 bytes, which is why drawGroupPass divides byte offsets by
            // 16.
            glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, b.buffer);
            // Everything has just been uploaded, so the pending range is taken and dropped; the
            // next call would otherwise send those bytes again.
            g.takeDirtyRange();
            return b;
        }
        // Only the bytes written since the last frame.
        const auto r = g.takeDirtyRange();
        // The range is half open: 64 to 128 sends 64 bytes, and equal ends mean there is nothing
        // to send.
        if (r.end > r.begin) {
            glBindBuffer(GL_TEXTURE_BUFFER, b.buffer);
            glBufferSubData(GL_TEXTURE_BUFFER, static_cast<GLintptr>(r.begin), static_cast<GLsizeiptr>(r.end - r.begin),
                            bytes.data() + r.begin);
        }
        return b;
    }

    // Sizes the main framebuffer, reallocating storage under the same names when the size changes.
    // An unchanged size returns early without binding anything, so callers bind fbo themselves.
    void target(int w, int h) {
        if (fbo && w == width && h == height) return;
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &colour);
            glGenRenderbuffers(1, &depth);
        }
        width = w;
        height = h;
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
};

// Builds a scene or returns null with the reason in why; the early returns use the comma operator
// to set why and yield null in one statement. The steps depend on each other in this order:
// display, initialisation, API, context, making it current, version. A missing or malformed shader
// manifest is no failure here: it logs a warning, and objects whose shader is not listed are
// skipped later.
std::unique_ptr<GlScene> GlScene::create(const std::filesystem::path& shaderDir, std::string& why) {
    // HH_GL=off keeps the scene on the software path (a driver that misbehaves; the sanitizer suite).
    if (const char* gl = std::getenv("HH_GL"); gl && std::string_view(gl) == "off")
        return why = "turned off by HH_GL=off", nullptr;
    auto impl = std::make_unique<Impl>();
    impl->shaderDir = shaderDir;
    // EGL_NO_DISPLAY asks for the client extensions, the ones that can be known before a display
    // exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base") ||
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return why = "EGL offers no surfaceless platform", nullptr;
    impl->display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (impl->display == EGL_NO_DISPLAY) return why = "no surfaceless EGL display", nullptr;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(impl->display, &major, &minor)) {
        impl->display = EGL_NO_DISPLAY;
        return why = "EGL does not initialise", nullptr;
    }
    // Must come before eglCreateContext, since EGL creates OpenGL ES contexts unless told
    // otherwise.
    if (!eglBindAPI(EGL_OPENGL_API)) return why = "EGL has no desktop OpenGL", nullptr;
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // A surfaceless context needs no config where the driver allows it; take one when offered.
    eglChooseConfig(impl->display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    impl->context = eglCreateContext(impl->display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (impl->context == EGL_NO_CONTEXT) return why = "no OpenGL 3.3 core context", nullptr;
    if (!eglMakeCurrent(impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl->context))
        return why = "the context cannot be made current without a surface", nullptr;
    // epoxy reports the version as major times ten plus minor, so 3.3 is 33. It asks the driver,
    // which needs the context to be current already.
    if (epoxy_gl_version() < 33) return why = "OpenGL " + std::to_string(epoxy_gl_version()) + " is below 3.3", nullptr;

    try {
        // Expects an object such as {"shaders": [{"name": "Lit", "files": ["lit.vert",
        // "lit.frag"]}]}. A missing key or wrong type throws, and the entries read before it are
        // kept.
        const auto manifest = nlohmann::json::parse(readText(shaderDir / "Shaders.json"));
        for (const auto& s : manifest.at("shaders"))
            impl->shaderFiles[s.at("name").get<std::string>()] = s.at("files").get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        log(LogLevel::Warning, std::string("gl: no shader manifest in ") + shaderDir.string() + ": " + e.what());
    }
    // Both names must exist before the first vertex array is built, because mesh() and instanceVao
    // record them there.
    glGenBuffers(1, &impl->visibleVbo);
    glGenBuffers(1, &impl->instanceVbo);

    std::unique_ptr<GlScene> scene(new GlScene());
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    scene->version_ = version ? version : "n/a";
    scene->vendor_ = vendor ? vendor : "n/a";
    scene->renderer_ = renderer ? renderer : "n/a";
    std::string v = version ? version : "?";
    // Cuts the version string at its first space, so "4.6 (Core Profile)" gives the name "gl 4.6"
    // followed by the renderer. Without a space, find returns npos and the whole string stays.
    v = v.substr(0, v.find(' '));
    scene->name_ = "gl " + v + " " + (renderer ? renderer : "?");
    scene->impl_ = std::move(impl);
    return scene;
}

// Defined here because Impl is a complete type at this point, which deleting it requires.
GlScene::~GlScene() = default;

bool GlScene::hasScene(const render::RecordedFrame& frame) { return frame.drawsScene(); }

namespace {
// The scene's signature: what it reads, fed in by value.
struct Signer : render::WordHash {
    template <class V>
    void array(const std::vector<V>& v) {
        // The length goes in ahead of the elements so that boundaries count: {1, 2} followed by
        // {3} must not sign like {1} followed by {2, 3}.
        add(v.size());
        bytes(v.data(), v.size() * sizeof(V));
    }
    template <class T>
    void add(const T& v) {
        // Rejects types with padding bytes, whose content is not part of the value, and
        // floating-point types, which have overloads of their own.
        static_assert(std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T>);
        if constexpr (sizeof(T) <= 8) {   // a number or id: one step
            std::uint64_t w = 0;
            std::memcpy(&w, &v, sizeof v);
            word(w);
        } else {
            bytes(&v, sizeof v);
        }
    }
    void add(float v) {
        // Signs the bit pattern, so 0.0 and -0.0 differ. That can cost a needless new signature
        // but does not hide a change.
        std::uint32_t b;
        std::memcpy(&b, &v, sizeof v);
        word(b);
    }
    void add(bool v) { add(static_cast<std::uint8_t>(v)); }
    void add(const vec4& v) { bytes(&v, sizeof v); }
    void add(const mat4& m) { bytes(&m, sizeof m); }
    void add(const Rect& r) { add(vec4(r.x, r.y, r.width, r.height)); }
    void add(const Color& c) { add(vec4(c.r, c.g, c.b, c.a)); }
    void add(std::string_view s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(const std::string& s) { add(std::string_view(s)); }
    void object(const Object* o) { add(o ? o->instanceId() : 0); }
    void texture(const Texture2D* t) {
        // Id and upload count stand in for the texels: a fresh upload changes the signature
        // without an image being hashed.
        object(t);
        add(t ? t->uploadCount() : 0);
    }
    void mesh(const Mesh* m) {
        object(m);
        add(m ? m->changeCount() : 0u);
    }
    void content(const Mesh& m) {
        // No id or change count goes in, so a mesh refilled with identical data hashes the same.
        array(m.vertices), array(m.normals), array(m.colors), array(m.uv), array(m.uv2), array(m.uv3);
        for (const auto& sub : m.subMeshes) array(sub);
    }
    // Floats and vectors, which only change with their holder's count, apart from the textures, whose
    // uploads do not.
    void fixedValues(const ShaderProperties& v) {
        for (const auto& [id, f] : v.floats) add(id), add(f);
        // The negative markers close the lists, so an entry at the end of one list cannot pass for
        // one at the start of the next.
        add(-1);
        for (const auto& [id, x] : v.vectors) add(id), add(x);
        add(-2);
    }
    void textures(const ShaderProperties& v) {
        for (const auto& [id, t] : v.textures) add(id), texture(t.get());
        add(-3);
    }
    void values(const ShaderProperties& v) {
        fixedValues(v);
        textures(v);
    }
    // What a material's change count covers: its keywords, values and authored floats.
    void counted(const Material& m) {
        for (const auto& k : m.keywords) add(k);
        fixedValues(m.properties);
        for (const auto& [k, f] : m.floats) add(k), add(f);
    }
};
} // namespace

// A texture under a property as the signature reads it.
GlScene::TextureSeen GlScene::seenOf(int property, const Texture2D* tex) {
    // The pointer alone would not do, since a new texture can take a freed one's address; the
    // instance id tells them apart.
    return {property, tex, tex ? tex->instanceId() : 0, tex ? tex->uploadCount() : 0};
}

// Compares by position, which works because takeTextures fills seen by walking the same container.
// The size test comes first and keeps the index within seen.
bool GlScene::sameTextures(const ShaderProperties& v, const std::vector<TextureSeen>& seen) {
    if (v.textures.size() != seen.size()) return false;
    std::size_t i = 0;
    for (const auto& [id, t] : v.textures)
        if (!(seen[i++] == seenOf(id, t.get()))) return false;
    return true;
}

void GlScene::takeTextures(const ShaderProperties& v, std::vector<TextureSeen>& seen) {
    seen.clear();
    for (const auto& [id, t] : v.textures) seen.push_back(seenOf(id, t.get()));
}

// Whether a cache entry still describes the material. Shader, render queue, texture transform and
// textures are compared on their own because the change count does not cover them. memcmp on the
// transform compares bits, so a NaN equals itself and does not force a new hash each frame.
bool GlScene::sameMaterial(const Material& m, const MaterialContent& c) {
    const vec4 textureTransform(m.mainTextureOffset, m.mainTextureScale);
    return c.material == &m && c.id == m.instanceId() && c.changes == m.changeCount() && c.hashed && c.ownSigned &&
           c.renderQueue == m.renderQueue && std::memcmp(&c.textureTransform, &textureTransform, sizeof textureTransform) == 0 &&
           c.shader == m.shader && sameTextures(m.properties, c.textures);
}

// Whether the last signature still stands for this frame, found by comparing counts and identities
// instead of hashing. Wherever it cannot tell, as with a scene version of 0 or with group passes,
// it answers false, which costs a full signing. A wrong true would make signature return an
// outdated number.
bool GlScene::signatureHolds(const render::RecordedFrame& frame) {
    // The recorded draws and passes are as signed while the version holds (group passes and targets are made
    // anew each frame): what is left is what they point at.
    if (frame.sceneVersion == 0 || frame.sceneVersion != signedVersion_ || shader::globalsChanges() != signedGlobals_ ||
        !frame.groupPasses.empty() || frame.meshes.size() != meshContents_.size() || frame.targets.size() != targetsCreated_.size() ||
        !sameTextures(shader::globals(), globalTextures_))
        return false;
    for (std::size_t i = 0; i < frame.targets.size(); ++i) {
        const RenderTexture* rt = frame.targets[i].texture.get();
        // Releasing or creating a render texture changes what can be drawn into it, so the flags
        // saved at the last signing have to match.
        if ((rt && rt->isCreated()) != targetsCreated_[i]) return false;
    }
    // A new stamp per call. A material shared by 500 draws is compared at the first of them, and
    // the other 499 find the stamp on its entry and move on.
    const std::uint64_t check = ++keepChecks_;
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const render::MeshDraw& m = frame.meshes[i];
        const MeshContent& c = meshContents_[i];
        const Mesh* mesh = m.meshRef.get();
        // With a mesh, the entry must have been hashed from that same mesh at its present change
        // count. Without one, the entry must be unhashed, which is how signature records a draw
        // that had no mesh.
        if (mesh ? !c.hashed || c.id != mesh->instanceId() || c.changes != mesh->changeCount() : c.hashed) return false;
        if (!sameTextures(m.values, c.textures)) return false;
        const Material* mat = m.materialRef.get();
        if (mat != c.material) return false;
        // Has to come before the lookup below: for a draw without a material, materialAt may be
        // left over from another draw.
        if (!mat) continue;
        MaterialContent& mc = materialContents_[c.materialAt];
        if (mc.checkedAt == check) continue;
        if (!sameMaterial(*mat, mc)) return false;
        mc.checkedAt = check;
    }
    return true;
}

// Gives equal numbers for frames that read the same scene, so a caller can compare two frames by
// one value. When the shortcut fails it signs targets, cameras, mesh draws, group passes and
// shader globals in turn, reusing cached partial hashes, and then saves what signatureHolds will
// compare next time.
std::uint64_t GlScene::signature(const render::RecordedFrame& frame) {
    if (signatureHolds(frame)) return signed_;
    Signer s;
    // A material's counted part is hashed again only when its count moved (an idle scene: never); its
    // plain fields and its textures' uploads are read each frame, once for the draws that share it (the last
    // few materials signed are looked up): within one signing it reads the same. The cache follows the order
    // of signing.
    std::size_t materialAt = 0, materialFound = 0;
    // Own hashes are reused within one signing only; textures or plain fields may have changed by
    // the next.
    signedMaterials_.clear();
    auto material = [&](const Material* m) -> std::uint64_t {
        if (!m) return 0;
        // Looks back over at most eight entries, newest first: with 20 signed it checks 19 down to
        // 12, with 5 it checks all five. A material met again further back takes another cache
        // slot and may be hashed twice, which costs time but gives the same value.
        const std::size_t recent = signedMaterials_.size() > 8 ? signedMaterials_.size() - 8 : 0;
        for (std::size_t i = signedMaterials_.size(); i-- > recent;)
            if (signedMaterials_[i].material == m) {
                materialFound = signedMaterials_[i].at;
                return signedMaterials_[i].own;
            }
        if (materialAt == materialContents_.size()) materialContents_.emplace_back();
        // materialFound is a second result of this lambda: the cache index that the draw stores
        // for signatureHolds.
        materialFound = materialAt;
        MaterialContent& c = materialContents_[materialAt++];
        const vec4 textureTransform(m->mainTextureOffset, m->mainTextureScale);
        // Whether the costly part still holds. If only the render queue or a texture changed, the
        // stored content hash is reused and just the short hash below is redone.
        const bool counted = c.material == m && c.id == m->instanceId() && c.changes == m->changeCount() && c.hashed;
        if (!sameMaterial(*m, c)) {
            if (!counted) {
                Signer content;
                content.counted(*m);
                c.material = m, c.id = m->instanceId(), c.changes = m->changeCount(), c.hash = content.h, c.hashed = true;
            }
            Signer own;
            own.object(m);
            own.add(m->shader);
            own.add(m->renderQueue);
            own.add(textureTransform);
            own.add(c.hash);
            own.textures(m->properties);
            c.shader = m->shader;
            c.renderQueue = m->renderQueue;
            c.textureTransform = textureTransform;
            takeTextures(m->properties, c.textures);
            c.own = own.h;
            c.ownSigned = true;
        }
        // Remembered under its cache index, so a later draw that shares the material gets both its
        // hash and its slot.
        signedMaterials_.push_back({m, c.own, materialFound});
        return c.own;
    };
    // A mesh refilled every frame with what it held (an idle crowd's shadows) signs by its content, hashed
    // again only when it changed; the cache follows the frame's mesh order.
    meshContents_.resize(frame.meshes.size());
    for (const auto& t : frame.targets) {
        const RenderTexture* rt = t.texture.get();
        s.object(rt);
        s.add(rt && rt->isCreated());
        s.add(t.width), s.add(t.height), s.add(t.camera);
    }
    for (const auto& c : frame.cameraPasses) {
        s.add(c.camera);
        s.object(c.target.get());
        s.add(c.viewIndex), s.add(c.cullingMask), s.add(c.viewProjection), s.add(c.pixelRect);
        s.array(c.meshes);
        s.add(c.opaqueCount), s.add(c.clearColor), s.add(c.clearDepth), s.add(c.background);
    }
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const render::MeshDraw& m = frame.meshes[i];
        const Mesh* mesh = m.meshRef.get();
        MeshContent& c = meshContents_[i];
        if (!mesh) {
            // Leaving hashed false marks a draw without a mesh, the state that signatureHolds
            // tests for.
            c.id = 0, c.changes = 0, c.hash = 0, c.hashed = false;
        } else if (c.id != mesh->instanceId() || c.changes != mesh->changeCount() || !c.hashed) {
            Signer content;
            content.content(*mesh);
            c.id = mesh->instanceId(), c.changes = mesh->changeCount(), c.hash = content.h, c.hashed = true;
        }
        // Texture uploads move without the draw's other values changing, so they have a hash of
        // their own.
        if (!c.texturesSigned || !sameTextures(m.values, c.textures)) {
            Signer t;
            t.textures(m.values);
            takeTextures(m.values, c.textures);
            c.texturesHash = t.h;
            c.texturesSigned = true;
        }
        // The draw as a whole: hashed again only when some part of it reads otherwise than last frame.
        DrawKey key;
        const Material* mat = m.materialRef.get();
        // material() also sets materialFound, so this call has to run before materialAt is stored.
        key.mesh = c.hash, key.material = material(mat), key.textures = c.texturesHash;
        c.material = mat;
        c.materialAt = materialFound;
        // A non-zero valuesHash is taken as it is; 0 means the hash of keywords, floats and
        // vectors is worked out here. Textures are left out because key.textures carries them.
        key.values = m.valuesHash != 0 ? m.valuesHash : [&] {
            Signer v;
            for (const auto& k : m.keywords) v.add(k);
            v.fixedValues(m.values);
            return v.h;
        }();
        key.localToWorld = m.localToWorld;
        key.meshId = c.id, key.layer = m.layer, key.renderQueue = m.renderQueue, key.instancing = m.instancing;
        // The comparison and the hash both take the key's raw bytes, so they see the same
        // differences. For an unchanged draw the stored hash goes straight into the frame's
        // signature.
        if (!c.drawSigned || std::memcmp(&key, &c.draw, sizeof key) != 0) {
            Signer d;
            d.bytes(&key, sizeof key);
            c.draw = key;
            c.drawHash = d.h;
            c.drawSigned = true;
        }
        s.add(c.drawHash);
    }
    for (const auto& g : frame.groupPasses) {
        s.add(reinterpret_cast<std::uintptr_t>(g.group));
        s.add(g.viewIndex), s.add(g.cullingMask), s.add(g.viewProjection), s.add(g.pixelRect);
        s.object(g.target.get());
        const auto& out = g.output;
        for (const auto& r : out.drawRanges) s.add(r.drawCommandsBegin), s.add(r.drawCommandsCount), s.add(r.filter.layer);
        for (const auto& c : out.drawCommands) {
            s.add(c.visibleOffset), s.add(c.visibleCount), s.add(c.subMeshIndex), s.add(c.flags);
            // Ids can only be looked up through the group. Without one, the command's plain
            // numbers above are what gets signed.
            if (!g.group) continue;
            if (const auto* b = g.group->batch(c.batchId)) {
                s.add(b->windowOffset);
                for (const auto& m : b->metadata) s.add(m.nameId), s.add(m.value);
                // The buffer's version stands for its contents, which are not hashed.
                s.add(b->buffer ? b->buffer.buffer->version() : 0u);
            }
            s.mesh(g.group->mesh(c.meshId));
            s.add(material(g.group->material(c.materialId)));
        }
        s.array(out.visibleInstances);
    }
    s.values(shader::globals());
    // These members form one snapshot together with the per-draw entries above. signatureHolds
    // compares against all of them, so each has to be renewed whenever signed_ is.
    signed_ = s.h;
    signedVersion_ = frame.sceneVersion;
    signedGlobals_ = shader::globalsChanges();
    takeTextures(shader::globals(), globalTextures_);
    targetsCreated_.clear();
    for (const auto& t : frame.targets) targetsCreated_.push_back(t.texture && t.texture->isCreated());
    return s.h;
}

// The light values of one pass over the frame. lightsNow reads them once and they are then handed
// down to the draws, so these share one state.
struct GlScene::Lights {
    vec4 direction, colour, ambient, night, night2;
    float nightRatio = 0;
    // A material's "_Indoor" picks the indoor night colour.
    void set(const Impl::Program& p, const Material& mat) const {
        // glUniform calls act on the program in use, so callers must have called
        // glUseProgram(p.id) before this.
        glUniform3f(p.lightDirection, direction.x, direction.y, direction.z);
        glUniform4f(p.lightColor, colour.x, colour.y, colour.z, 1);
        glUniform4f(p.ambientColor, ambient.x, ambient.y, ambient.z, 1);
        glUniform4f(p.nightColor, night.x, night.y, night.z, night.w);
        glUniform4f(p.nightColor2, night2.x, night2.y, night2.z, night2.w);
        glUniform1f(p.nightRatio, nightRatio);
        static const int indoorId = shader::propertyToId("_Indoor");
        // A value set at run time wins over the authored one: a property of 1 beats an authored 0,
        // an authored 1 counts when no property is set, and with neither the result is 0.
        const auto authored = mat.floats.find("_Indoor");
        glUniform1f(p.indoor, mat.properties.floats.count(indoorId) ? mat.properties.getFloat(indoorId)
                              : authored != mat.floats.end()       ? authored->second
                                                                   : 0.f);
    }
};

// Draws one renderer with its own matrix and values as uniforms. A draw without mesh, material,
// vertices or sub-meshes is skipped, as is one whose program failed to build.
void GlScene::drawMesh(const render::MeshDraw& m, const mat4& viewProjection, const Lights& lights) {
    Impl& d = *impl_;
    Mesh* mesh = m.meshRef.get();
    Material* mat = m.materialRef.get();
    if (!mesh || !mat || mesh->vertices.empty() || mesh->subMeshes.empty()) return;
    const Impl::Program& p = d.program(mat->shader, mat->keywords);
    if (!p.id) return;
    MeshBuffers& mb = d.mesh(*mesh);
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniformMatrix4fv(p.objectToWorld, 1, GL_FALSE, &m.localToWorld[0][0]);
    glUniform1i(p.instanced, 0);
    static const int baseColorId = shader::propertyToId("_BaseColor");
    // A draw that sets no base colour is drawn white, which leaves multiplied colours as they are.
    const vec4 base = m.values.vectors.count(baseColorId) ? m.values.getVector(baseColorId) : vec4(1);
    glUniform4f(p.baseColor, base.x, base.y, base.z, base.w);
    lights.set(p, *mat);
    d.setValues(p, m.values);
    // The instance attribute is unused here; give it one element to read.
    const int zero = 0;
    glBindBuffer(GL_ARRAY_BUFFER, d.visibleVbo);
    glBufferData(GL_ARRAY_BUFFER, 4, &zero, GL_STREAM_DRAW);
    glBindVertexArray(mb.vao);
    for (const auto& [byteOffset, count] : mb.subMeshes) {
        if (count == 0) continue;
        // With an index buffer bound, the pointer argument is read as a byte offset into it.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(byteOffset));
        ++drawCalls_;
    }
}

// Draws a list of renderers, merging those that differ only in per-instance values into instanced
// calls. Opaque draws may join any earlier matching batch, so A B A B becomes two batches. With
// inOrder a draw may join the last batch alone, so the same list stays four: blending depends on
// the order, and moving the second A ahead of B would change the picture.
void GlScene::drawMeshes(const render::RecordedFrame& frame, const int* indices, std::size_t count,
                         const mat4& viewProjection, const Lights& lights, bool inOrder) {
    Impl& d = *impl_;
    struct Batch {
        const Impl::Program* program = nullptr;   // set: drawn instanced when it holds more than one draw
        std::vector<const render::MeshDraw*> draws;
    };
    std::vector<Batch> batches;
    std::vector<std::size_t> open;   // batches others may join
    for (std::size_t i = 0; i < count; ++i) {
        const render::MeshDraw& m = frame.meshes[static_cast<std::size_t>(indices[i])];
        Mesh* mesh = m.meshRef.get();
        Material* mat = m.materialRef.get();
        const Impl::Program* p = nullptr;
        if (m.instancing && mesh && mat) {
            std::vector<std::string> keywords = mat->keywords;
            // The instanced variant is a program of its own, compiled with one more keyword. The
            // list is a copy, so the material keeps its keywords.
            keywords.emplace_back(kInstancedKeyword);
            p = &d.program(mat->shader, keywords);
            // A null program means the draw goes out alone through drawMesh with the ordinary
            // variant.
            if (!p->id || !p->drawsInstances) p = nullptr;
        }
        Batch* join = nullptr;
        if (p) {
            auto fits = [&](std::size_t b) {
                const render::MeshDraw& first = *batches[b].draws.front();
                // Comparing with the first draw is enough, because the others were let in by
                // matching it.
                return batches[b].program == p && first.meshRef.get() == mesh && first.materialRef.get() == mat &&
                       Impl::sameUniforms(*p, first.values, m.values);
            };
            if (inOrder) {
                if (!batches.empty() && fits(batches.size() - 1)) join = &batches.back();
            } else {
                for (std::size_t b : open)
                    if (fits(b)) {
                        // This points into batches, which holds only until the next push_back. It
                        // is used up before one can happen.
                        join = &batches[b];
                        break;
                    }
            }
        }
        if (join) {
            join->draws.push_back(&m);
            continue;
        }
        // The size before the push is the index that the new batch is about to get. Batches
        // without a program are not listed and so take no further draws.
        if (p) open.push_back(batches.size());
        batches.push_back({p, {&m}});
    }
    for (const Batch& b : batches) {
        // A batch of one would gain nothing from an instance buffer, so it goes through the
        // uniform path.
        if (!b.program || b.draws.size() == 1) {
            drawMesh(*b.draws.front(), viewProjection, lights);
            continue;
        }
        const Impl::Program& p = *b.program;
        const render::MeshDraw& first = *b.draws.front();
        Mesh& mesh = *first.meshRef;
        if (mesh.vertices.empty() || mesh.subMeshes.empty()) continue;
        const MeshBuffers& mb = d.mesh(mesh);
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform1i(p.instanced, 0);
        lights.set(p, *first.materialRef);
        // The first draw's values serve the whole batch, since sameUniforms admitted only draws
        // that agree on them.
        d.setValues(p, first.values);
        d.fillInstances(p, b.draws);
        glBindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
        // Refills the one shared buffer. Cached vertex arrays refer to it by name and so read the
        // new values.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.instanceData.size() * 4), d.instanceData.data(),
                     GL_STREAM_DRAW);
        glBindVertexArray(d.instanceVao(mesh, mb, p));
        const auto n = static_cast<GLsizei>(b.draws.size());
        for (const auto& [byteOffset, indexCount] : mb.subMeshes) {
            if (indexCount == 0) continue;
            glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(byteOffset), n);
            ++drawCalls_;
            ++instancedDraws_;
        }
        // Counts renderers, where the two counters above count calls: five renderers with two
        // sub-meshes add 2 to drawCalls_ and instancedDraws_ and 5 here.
        instancedRenderers_ += n;
    }
}

// Runs the material's vertex shader over the mesh and returns gl_Position for each vertex, in the
// mesh's vertex order and before the division by w. The result is empty when mesh, material or
// vertices are missing or the program failed.
std::vector<vec4> GlScene::vertexPositions(const render::MeshDraw& m, const mat4& viewProjection) {
    Impl& d = *impl_;
    eglMakeCurrent(d.display, EGL_NO_SURFACE, EGL_NO_SURFACE, d.context);
    Mesh* mesh = m.meshRef.get();
    Material* mat = m.materialRef.get();
    if (!mesh || !mat || mesh->vertices.empty()) return {};
    const Impl::Program& p = d.program(mat->shader, mat->keywords);
    if (!p.id) return {};
    MeshBuffers& mb = d.mesh(*mesh);
    // Nothing is drawn, but a draw call needs a complete framebuffer.
    if (!d.fbo) d.target(1, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniformMatrix4fv(p.objectToWorld, 1, GL_FALSE, &m.localToWorld[0][0]);
    glUniform1i(p.instanced, 0);
    lightsNow().set(p, *mat);
    d.setValues(p, m.values);
    const int zero = 0;
    glBindBuffer(GL_ARRAY_BUFFER, d.visibleVbo);
    glBufferData(GL_ARRAY_BUFFER, 4, &zero, GL_STREAM_DRAW);
    const auto n = static_cast<GLsizei>(mesh->vertices.size());
    GLuint out = 0;
    glGenBuffers(1, &out);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, out);
    // One vec4 per vertex at 16 bytes: 100 vertices need 1600.
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, static_cast<GLsizeiptr>(n) * 16, nullptr, GL_STREAM_READ);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, out);
    // Stops the pipeline after the capture, so the framebuffer's pixels are left alone. It has to
    // be switched off again or later draws would show nothing.
    glEnable(GL_RASTERIZER_DISCARD);
    glBindVertexArray(mb.vao);
    // Points without indices send each vertex through once. Indexed triangles would capture a
    // vertex once for every corner that uses it.
    glBeginTransformFeedback(GL_POINTS);
    glDrawArrays(GL_POINTS, 0, n);
    glEndTransformFeedback();
    glDisable(GL_RASTERIZER_DISCARD);
    glBindVertexArray(0);
    std::vector<vec4> positions(static_cast<std::size_t>(n));
    glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0, static_cast<GLsizeiptr>(n) * 16, positions.data());
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glDeleteBuffers(1, &out);
    return positions;
}

// Issues one instanced draw for each visible command of a draw group. Attribute 3 carries the
// visible instance numbers, and the shader gets the instance data through the buffer texture on
// unit 0, starting at _InstanceBase. A command whose batch, buffer, mesh, material or program is
// missing is skipped and the rest go on.
void GlScene::drawGroupPass(const render::GroupPass& pass, const Lights& lights) {
    Impl& d = *impl_;
    const render::DrawGroup* group = pass.group;
    const auto& out = pass.output;
    if (!group || out.drawCommands.empty()) return;
    static const int objectToWorldId = shader::propertyToId("_ObjectToWorld");
    static const int baseColorId = shader::propertyToId("_BaseColor");
    for (const auto& range : out.drawRanges) {
        // The layer is a bit number: layer 5 is drawn when the mask contains 32.
        if (!(pass.cullingMask & (1u << range.filter.layer))) continue;
        for (std::uint32_t c = range.drawCommandsBegin; c < range.drawCommandsBegin + range.drawCommandsCount; ++c) {
            const render::DrawCommand& cmd = out.drawCommands[c];
            if (cmd.visibleCount == 0) continue;
            const auto* batch = group->batch(cmd.batchId);
            Mesh* mesh = group->mesh(cmd.meshId);
            Material* mat = group->material(cmd.materialId);
            // The sub-mesh test also guards the lookup further down, as mesh() records one entry
            // for each sub-mesh.
            if (!batch || !batch->buffer || !mesh || !mat || cmd.subMeshIndex >= mesh->subMeshes.size()) continue;
            const Impl::Program& p = d.program(mat->shader, mat->keywords);
            if (!p.id) continue;
            std::uint32_t offset = 0;
            for (const auto& m : batch->metadata)
                if (m.nameId == objectToWorldId) offset = m.value & ~render::kPerInstanceBit;
            MeshBuffers& mb = d.mesh(*mesh);
            Impl::BufferTexture& bt = d.buffer(*batch->buffer.buffer);
            glUseProgram(p.id);
            glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &pass.viewProjection[0][0]);
            glUniform1i(p.instanced, 1);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_BUFFER, bt.texture);
            glUniform1i(p.instanceData, 0);
            // Converts bytes to texels of 16: a window at 256 with the matrices 32 further in
            // starts at texel 18. The division rounds down, so the sum should be a multiple of 16.
            glUniform1i(p.instanceBase, static_cast<GLint>((batch->windowOffset + offset) / 16));
            // Group draws have no renderer values of their own, so the base colour comes from the
            // material.
            const vec4 base = mat->properties.vectors.count(baseColorId) ? mat->getVector(baseColorId) : vec4(1);
            glUniform4f(p.baseColor, base.x, base.y, base.z, base.w);
            lights.set(p, *mat);
            d.setValues(p, mat->properties);
            glBindBuffer(GL_ARRAY_BUFFER, d.visibleVbo);
            // Uploads just this command's slice, so its first visible instance sits at the start
            // of the buffer. Three visible instances take 12 bytes.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cmd.visibleCount * 4),
                         out.visibleInstances.data() + cmd.visibleOffset, GL_STREAM_DRAW);
            // The camera looks down +z in a left-handed world: counter-clockwise from the viewer is the
            // back; a mirrored object turns its winding around.
            const bool flip = cmd.flags & render::DrawFlagFlipWinding;
            glFrontFace(flip ? GL_CCW : GL_CW);
            glBindVertexArray(mb.vao);
            const auto& [byteOffset, count] = mb.subMeshes[cmd.subMeshIndex];
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(byteOffset),
                                    static_cast<GLsizei>(cmd.visibleCount));
            ++drawCalls_;
        }
    }
}

// Reads the lights from the shader globals, with a daylight fallback for each one not set and a
// night ratio of 0. The list below is matched to the members of Lights by position, so the two
// orders must stay in step.
GlScene::Lights GlScene::lightsNow() {
    const ShaderProperties& g = shader::globals();
    auto global = [&](const char* name, vec4 fallback) {
        const int id = shader::propertyToId(name);
        return g.vectors.count(id) ? g.getVector(id) : fallback;
    };
    static const int nightRatioId = shader::propertyToId("_NightRatio");
    return {global("_LightDirection", vec4(glm::normalize(vec3(0.4f, 1.0f, -0.6f)), 0)),
            global("_LightColor", vec4(0.8f, 0.8f, 0.78f, 1)), global("_AmbientColor", vec4(0.35f, 0.36f, 0.4f, 1)),
            global("_NightColor", vec4(1)), global("_NightColor2", vec4(1)),
            g.floats.count(nightRatioId) ? g.getFloat(nightRatioId) : 0.f};
}

// Its opaque mesh renderers, its draw groups, then its translucent renderers blended back to front without
// writing depth. Renderers draw both faces: the meshes they hold come from several tools and not all wind
// alike, and the depth test sorts what faces away.
void GlScene::drawCamera(const render::RecordedFrame& frame, const render::CameraPass& cam, const Lights& lights) {
    // Culling is off for the renderers on both sides and on for the draw groups between them,
    // whose commands state their own winding.
    glDisable(GL_CULL_FACE);
    const auto opaque = static_cast<std::size_t>(cam.opaqueCount);
    // The camera's list holds the opaque draws first. With ten entries and an opaque count of 7,
    // this call takes 0 to 6 and the blended one below takes 7 to 9.
    drawMeshes(frame, cam.meshes.data(), opaque, cam.viewProjection, lights, false);
    glEnable(GL_CULL_FACE);
    for (const auto& pass : frame.groupPasses)
        if (pass.viewIndex == cam.viewIndex) drawGroupPass(pass, lights);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage adds up: a half transparent surface over an
    // empty pixel leaves 0.5, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawMeshes(frame, cam.meshes.data() + opaque, cam.meshes.size() - opaque, cam.viewProjection, lights, true);
    // glClear obeys the depth mask as well, so leaving it off would keep a later clear from
    // resetting the depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

int GlScene::targetFramebuffers() const { return static_cast<int>(impl_->offscreen.size()); }

// Renders the cameras that have a target into their framebuffers, then copies each result into its
// render texture's own memory. The copying waits until all cameras are done, as several may draw
// into one texture.
void GlScene::drawTargets(const render::RecordedFrame& frame) {
    Impl& d = *impl_;
    eglMakeCurrent(d.display, EGL_NO_SURFACE, EGL_NO_SURFACE, d.context);
    // Runs even when the frame has no targets, so that framebuffers of released textures are freed
    // then too.
    d.sweepOffscreen();
    if (frame.targets.empty()) return;
    const Lights lights = lightsNow();
    glEnable(GL_DEPTH_TEST);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    std::vector<Impl::Offscreen*> drawn;
    for (const auto& cam : frame.cameraPasses) {
        Impl::Offscreen* o = cam.target ? d.offscreenFor(cam.target) : nullptr;
        if (!o) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, o->fbo);
        const Rect& r = cam.pixelRect;
        const GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
        const GLsizei w = static_cast<GLsizei>(r.width), h = static_cast<GLsizei>(r.height);
        glViewport(x, y, w, h);
        // A camera clears only its own viewport.
        glEnable(GL_SCISSOR_TEST);
        // glClear ignores the viewport and is bounded by the scissor box alone.
        glScissor(x, y, w, h);
        glClearColor(cam.background.r, cam.background.g, cam.background.b, cam.background.a);
        glDepthMask(GL_TRUE);
        glClear((cam.clearColor ? GL_COLOR_BUFFER_BIT : 0) | (cam.clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
        glDisable(GL_SCISSOR_TEST);
        drawCamera(frame, cam, lights);
        // The flag puts a framebuffer on the list once, however many cameras draw into it. The
        // read-back loop resets it for the next frame.
        if (!o->drawn) drawn.push_back(o);
        o->drawn = true;
    }
    glBindVertexArray(0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (Impl::Offscreen* o : drawn) {
        o->drawn = false;
        RenderTexture* t = o->texture.get();
        glBindFramebuffer(GL_FRAMEBUFFER, o->fbo);
        // Rows arrive bottom first, as GL counts from the lower left corner. The destination must
        // hold width times height times 4 bytes: 262144 for 256 by 256.
        glReadPixels(0, 0, o->width, o->height, GL_RGBA, GL_UNSIGNED_BYTE, t->contentsForWrite().data());
    }
}

// Renders the cameras without a target and fills rgba with the result, bottom row first. Returns
// false and leaves rgba alone when the frame has no scene or the size is not positive.
bool GlScene::draw(const render::RecordedFrame& frame, int width, int height, std::vector<std::uint8_t>& rgba) {
    if (!hasScene(frame) || width <= 0 || height <= 0) return false;
    Impl& d = *impl_;
    eglMakeCurrent(d.display, EGL_NO_SURFACE, EGL_NO_SURFACE, d.context);
    d.target(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glViewport(0, 0, width, height);
    // Clears to full transparency, so pixels that nothing covers come back with alpha 0.
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glCullFace(GL_BACK);
    // The counters describe this call: whatever an earlier drawTargets added to them is dropped
    // here.
    drawCalls_ = instancedDraws_ = instancedRenderers_ = 0;

    const Lights lights = lightsNow();
    // Camera rectangles are in the frame's screen units. Recorded at 960 by 540 and drawn at 1920
    // by 1080, both factors are 2 and a rectangle at (100, 50) of 400 by 300 covers 800 by 600
    // from (200, 100). A screen size of 0 leaves the factor at 1 and avoids dividing by it.
    const float sx = frame.screenSize.x > 0 ? width / frame.screenSize.x : 1;
    const float sy = frame.screenSize.y > 0 ? height / frame.screenSize.y : 1;
    auto viewport = [&](const Rect& r) {
        glViewport(static_cast<GLint>(r.x * sx), static_cast<GLint>(r.y * sy), static_cast<GLsizei>(r.width * sx),
                   static_cast<GLsizei>(r.height * sy));
    };
    // Per camera, by depth; those drawing into textures were drawn by drawTargets.
    for (const auto& cam : frame.cameraPasses) {
        if (cam.target) continue;
        viewport(cam.pixelRect);
        drawCamera(frame, cam, lights);
    }
    // Passes of a frame recorded without camera passes.
    glEnable(GL_CULL_FACE);
    // Passes whose view index belongs to a camera were drawn in drawCamera; the size test keeps
    // them from being drawn twice.
    for (const auto& pass : frame.groupPasses)
        if (pass.viewIndex >= static_cast<int>(frame.cameraPasses.size()) && !pass.target) {
            viewport(pass.pixelRect);
            drawGroupPass(pass, lights);
        }
    glBindVertexArray(0);
    // Four bytes per pixel: 640 by 480 takes 1228800. The cast comes first so that the product is
    // worked out in size_t and not in int.
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return true;
}

} // namespace engine::window
