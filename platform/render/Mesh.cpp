/*
 * Builds meshes in two ways: the built-in shapes from rectangles added by AddFace, and models from
 * OBJ text, which FromObjFile reads whole and hands to FromObj. Both append vertices and indices
 * to a new Mesh and call RecalculateBounds last, since the stored box does not follow later
 * changes. Corners are not shared between faces in either way, so each face can carry its own
 * normals and texture coordinates.
 */
#include "platform/render/Mesh.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace sn {

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from the first vertex, not from zero: a mesh with x from 3 to 5 gets the range 3 to 5,
  // not 0 to 5.
  Vec3 lo = vertices[0].position, hi = lo;
  for (const MeshVertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

namespace {

// Adds a rectangle with corners a (uv 0,0), b (1,0), c (1,1), d (0,1) facing `normal`.
void AddFace(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Vec2 uvScale = {1, 1}) {
  // Indices count from the start of the mesh, so this must be taken before the four vertices go
  // in; the second face of a box has base 4.
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({a, normal, {0, 0}});
  m.vertices.push_back({b, normal, {uvScale.x, 0}});
  m.vertices.push_back({c, normal, {uvScale.x, uvScale.y}});
  m.vertices.push_back({d, normal, {0, uvScale.y}});
  // Wind so that (b - a) x (c - a) points along the normal.
  if (glm::dot(glm::cross(b - a, c - a), normal) >= 0) {
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
      m.indices.push_back(base + i);
  } else {
    // Swaps the order of b and c. The box's front face comes here: (1, 0, 0) x (1, 1, 0) is (0, 0,
    // 1), against its normal (0, 0, -1). The vertices keep their uvs, so the picture is not
    // mirrored.
    for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u})
      m.indices.push_back(base + i);
  }
}

// Makes 24 vertices, four for each face, because a corner needs a different normal on each of the
// three faces that meet there.
std::shared_ptr<const Mesh> MakeBox() {
  auto m = std::make_shared<Mesh>();
  const float h = 0.5f;
  // Each face seen from outside: u to the right, v up.
  AddFace(*m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});  // front (-Z)
  AddFace(*m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});       // back (+Z)
  AddFace(*m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});       // right
  AddFace(*m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});  // left
  AddFace(*m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});       // top
  AddFace(*m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});  // bottom
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<const Mesh> MakeQuad() {
  auto m = std::make_shared<Mesh>();
  const float h = 0.5f;
  AddFace(*m, {-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, {0, 0, -1});
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<const Mesh> MakePlane() {
  auto m = std::make_shared<Mesh>();
  // The uvs still run from 0 to 1, so they span the whole 10 units once, not once per unit.
  const float h = 5;
  AddFace(*m, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, 1, 0});
  m->RecalculateBounds();
  return m;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Box() {
  // Built on the first call and kept until the program ends. Every caller gets the same object, so
  // code that keys on the Mesh pointer, as GlDevice does, sees one mesh for all boxes.
  static const std::shared_ptr<const Mesh> box = MakeBox();
  return box;
}
std::shared_ptr<const Mesh> Mesh::Quad() {
  static const std::shared_ptr<const Mesh> quad = MakeQuad();
  return quad;
}
std::shared_ptr<const Mesh> Mesh::Plane() {
  static const std::shared_ptr<const Mesh> plane = MakePlane();
  return plane;
}

std::shared_ptr<const Mesh> Mesh::Shape(std::string_view name) {
  if (name == "box" || name == "cube") return Box();
  if (name == "quad") return Quad();
  if (name == "plane") return Plane();
  return nullptr;
}

std::shared_ptr<Mesh> Mesh::FromObj(std::string_view text, std::string& error) {
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  auto mesh = std::make_shared<Mesh>();
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  // Captures lineNo by reference, so the message names the line being read when it is called.
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return nullptr;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream ls(line);
    std::string kind;
    ls >> kind;
    // Numbers after the third are ignored.
    if (kind == "v" || kind == "vn") {
      Vec3 v;
      if (!(ls >> v.x >> v.y >> v.z)) return fail("expected three numbers");
      (kind == "v" ? positions : normals).push_back(v);
    } else if (kind == "vt") {
      Vec2 v;
      if (!(ls >> v.x >> v.y)) return fail("expected two numbers");
      uvs.push_back(v);
    } else if (kind == "f") {
      std::vector<uint32_t> corners;
      std::string token;
      while (ls >> token) {
        int idx[3] = {0, 0, 0};
        size_t part = 0, start = 0;
        // Runs one step past the end so that the last part is closed too. An empty part keeps its
        // 0: "7//3" gives 7, 0, 3, and a plain "7" gives 7, 0, 0.
        for (size_t i = 0; i <= token.size() && part < 3; ++i) {
          if (i == token.size() || token[i] == '/') {
            if (i > start) {
              const auto r = std::from_chars(token.data() + start, token.data() + i, idx[part]);
              if (r.ec != std::errc()) return fail("bad face index '" + token + "'");
            }
            ++part;
            start = i + 1;
          }
        }
        // OBJ indices count from 1; negative ones count back from the end.
        auto resolve = [](int i, size_t n) -> long {
          // With 8 entries read so far, 1 gives 0 and -1 gives 7; 0, which stands for a part left
          // out, gives -1. Negative indices thus depend on how many entries precede the face line.
          return i > 0 ? i - 1 : i < 0 ? static_cast<long>(n) + i : -1;
        };
        const long p = resolve(idx[0], positions.size());
        const long t = resolve(idx[1], uvs.size());
        const long n = resolve(idx[2], normals.size());
        // A position is required, while a uv or normal that is absent or out of range leaves the
        // MeshVertex default: uv (0, 0), normal up.
        if (p < 0 || p >= static_cast<long>(positions.size())) {
          return fail("face refers to a missing vertex");
        }
        MeshVertex v;
        v.position = positions[static_cast<size_t>(p)];
        if (t >= 0 && t < static_cast<long>(uvs.size())) v.uv = uvs[static_cast<size_t>(t)];
        if (n >= 0 && n < static_cast<long>(normals.size())) {
          v.normal = normals[static_cast<size_t>(n)];
        }
        corners.push_back(static_cast<uint32_t>(mesh->vertices.size()));
        mesh->vertices.push_back(v);
      }
      if (corners.size() < 3) return fail("a face needs three corners");
      // Corners 0 to 4 give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4), in the winding the
      // file has.
      for (size_t i = 1; i + 1 < corners.size(); ++i) {
        mesh->indices.insert(mesh->indices.end(), {corners[0], corners[i], corners[i + 1]});
      }
    }
  }
  // Text with vertices but no faces fails here, so a mesh that is returned has at least one
  // triangle.
  if (mesh->indices.empty()) {
    error = "no faces";
    return nullptr;
  }
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::FromObjFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot open '" + file.string() + "'";
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return FromObj(ss.str(), error);
}

}  // namespace sn
