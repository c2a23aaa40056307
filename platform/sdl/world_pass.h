#pragma once
// Draws every registered Visual of a World (its VisualRegistry) with one
// instanced draw per shape and pass. Passes, in order, and why:
//   flat      ground tiles and marks (quad, disc, ring) by layerOrder; no depth
//             writes, so later layers lie on top of earlier ones at one height
//   shadows   a soft blob under each shape that casts one
//   opaque    lit shapes with depth writes, front to back; their edges darken
//             so a dense horde still reads as separate bodies (optionally a
//             true outline: back faces pushed out, drawn dark)
//   unlit     flat-coloured solid shapes
//   blended   translucent shapes, shields, fire and trails (no depth writes)
//   additive  glow halos, facing the camera
#include <cstdint>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/shape_meshes.h"

namespace platform {

class World;
class Visual;
class VisualRegistry;
class Camera;

class WorldPass {
 public:
  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    double prepareMs = 0;  ///< building and sorting the instances (no driver work)
    int culled = 0;        ///< looks outside the view, not sent to the driver
  };
  struct Look {
    bool outlines = false;   ///< an extra pass of dark silhouettes around lit shapes (doubles vertex work)
    float groundHeight = 0;  ///< where blob shadows lie
  };

  bool Init(std::string* error);
  void Draw(World& world, Camera& camera, Stats& stats);
  Look look;

 private:
  struct Instance {
    float row[12];    ///< 3x4 model matrix, rows
    float color[4];
    float params[4];  ///< flash, glow, effect code, capsule straight half-length (local)
  };
  struct Item {
    std::uint32_t key;
    std::uint32_t index;
    float depth;  ///< squared distance from the eye (opaque shapes only)
  };
  struct Trail {
    Vector3 tail;
    long frame = -2;
    std::uint32_t generation = 0;  ///< the registration it belongs to
  };
  struct Batch {
    std::uint32_t key;
    int first, count;
  };

  void Gather(const VisualRegistry& visuals, long frame, Stats& stats);
  // The six planes of the view from its view-projection matrix, and whether a
  // sphere reaches inside all of them.
  void SetFrustum(const Matrix4x4& viewProjection);
  bool InView(Vector3 centre, float radius) const;
  void AddInstance(std::uint32_t pass, int layer, Shape shape, int fx, const Instance& inst);
  void SortIntoBatches();
  void Upload();
  void DrawBatch(const Batch& b, Stats& stats);
  void SetPassState(std::uint32_t key);
  void BuildNoise();
  void BuildMottle(const std::vector<std::uint8_t>& noise, int n);

  // One program per effect (and one for the outlines), each the shared
  // source with its effect fixed: a pixel of the ground pays for the ground's
  // shading only, which on a software rasteriser is most of the frame. Each
  // effect has a plain twin for shapes that neither flash nor glow (most of
  // them, the ground's every tile).
  static constexpr int kVariants = 17;  ///< the eight effects, the outline, the eight plain twins
  // What a frame gives the programs: the view and the clock.
  struct FrameUniforms {
    float viewProj[16];
    float camPos[3], camRight[3], camUp[3];
    float time;
  };
  struct Variant {
    GlProgram program;
    int uViewProj = -1, uCamPos = -1, uCamRight = -1, uCamUp = -1, uTime = -1;
    FrameUniforms sent{};  ///< what the program was last given (a program keeps its uniforms)
    bool anySent = false;
  };
  // Sends a program what changed since it last drew (the light, the noise
  // and the outline are set once, at Init).
  static void SetUniforms(Variant& v, const FrameUniforms& u);
  Variant variants_[kVariants];
  unsigned noise_ = 0, mottle_ = 0;
  Vector3 eye_{};
  float planes_[6][4] = {};  ///< normalised: inside where n·p + d >= 0
  unsigned vao_[ShapeMeshes::kCount] = {};
  unsigned vbo_[ShapeMeshes::kCount] = {}, ibo_[ShapeMeshes::kCount] = {};
  int indexCount_[ShapeMeshes::kCount] = {};
  unsigned instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;

  std::vector<Instance> instances_, sorted_;
  std::vector<Item> items_;
  std::vector<Batch> batches_;
  std::vector<Trail> trails_;  ///< by registry slot; a new tenant of the slot starts afresh
};

}  // namespace platform
