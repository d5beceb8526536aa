// Generated maps: the seeded generator, noise and the map generators, whose maps Python sees as
// NumPy arrays of booleans over the engine's own cells.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include <orvik/map/BspDungeon.h>
#include <orvik/map/CellularCaves.h>
#include <orvik/map/DrunkardWalk.h>
#include <orvik/map/GridMap.h>
#include <orvik/map/Noise.h>
#include <orvik/map/Rng.h>

#include "Bindings.h"
#include "GridArray.h"

namespace py = pybind11;

namespace ovpy {

namespace {

using Coordinates = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Shared by the three map functions below. `Generator` needs only a const generate() that fills a
// grid and returns 0 on success, so a new generator can be added without touching this. `name` is
// the Python function's name, used for the error text alone: a refused call reads like
// "bsp_dungeon(2, 50): ...".
template <typename Generator>
py::array_t<bool> generate(const char* name, const Generator& generator, int width, int height, ov::Rng& rng) {
  ov::GridMap map;
  // The exception leaves before any array is made, so Python never sees a partly filled map.
  if (generator.generate(width, height, rng, map) != 0)
    throw py::value_error(std::string(name) + "(" + std::to_string(width) + ", " + std::to_string(height) +
                          "): a size (3 to 2000 cells a side) or a parameter is out of range; the log says which");
  // The grid is local and not needed again, so it is moved into the conversion instead of being
  // copied.
  return ovpy::arrayFromGrid(std::move(map));
}

/// `sample` at every point of the coordinate arrays broadcast together, as an array of their shape.
template <typename Sample>
py::array_t<double> sampleAll(std::vector<py::object> axes, Sample sample) {
  // NumPy does the broadcasting, with the vector unpacked into separate arguments: axes of shapes
  // (3, 1) and (4,) both come back as (3, 4). Shapes that do not fit raise NumPy's own ValueError
  // here.
  py::tuple broadcast = py::module_::import("numpy").attr("broadcast_arrays")(*py::cast(axes));
  std::vector<Coordinates> coordinates;
  // A broadcast array may be a view that repeats its elements through strides of 0, and may hold
  // integers. `Coordinates` asks for doubles laid out row by row, which the plain data()[i] below
  // depends on.
  for (py::handle axis : broadcast)
    coordinates.push_back(Coordinates::ensure(axis));
  const Coordinates& first = coordinates.front();
  // The shape is copied from the first axis, as all have the same one by now. Plain numbers give
  // no dimensions and a size of 1, so one sample is taken; an empty array has size 0 and the loop
  // never runs.
  py::array_t<double> result(std::vector<py::ssize_t>(first.shape(), first.shape() + first.ndim()));
  double* out = result.mutable_data();
  // Room for the most axes the callers pass, three. With two, the last stays 0 and the 2-D
  // samplers do not read it.
  double point[3] = {};
  for (py::ssize_t i = 0; i < first.size(); i++) {
    // One flat index names the same point in each array, since they share shape and row order: in
    // shape (2, 3), i = 4 is the element [1, 1] of each axis and of the result.
    for (std::size_t axis = 0; axis < coordinates.size(); axis++)
      point[axis] = coordinates[axis].data()[i];
    out[i] = sample(point);
  }
  return result;
}

// Turns the engine's result codes into ValueError. Anything but 0 counts as failure, positive
// numbers too, so a caller whose result is a value must first reduce it to 0 or -1, as roll() and
// choose() do.
void requireGood(int result, const char* what) {
  if (result != 0)
    throw py::value_error(what);
}

}  // namespace

void bindMapGeneration(py::module_& m) {
  // Registered before `Noise`, whose constructor takes an `Rng`: pybind11 writes signatures at
  // definition, and would show the C++ type name for a class it does not know yet.
  py::class_<ov::Rng>(m, "Rng",
                      "A seeded PCG32 generator: the same seed gives the same numbers on every machine. Rng(42, 54) "
                      "gives the numbers of the PCG reference demonstration. Picklable.")
      .def(py::init<std::uint64_t, std::uint64_t>(), py::arg("seed") = 0, py::arg("stream") = ov::Rng::DEFAULT_STREAM,
           "A generator seeded with `seed` on `stream` (both below 2**64).")
      .def("seed", &ov::Rng::seed, py::arg("seed"), py::arg("stream") = ov::Rng::DEFAULT_STREAM,
           "Starts again from `seed` on `stream`.")
      .def("next", &ov::Rng::next, "The next 32 bits.")
      .def("get_int", &ov::Rng::getInt, py::arg("low"), py::arg("high"),
           "An integer from `low` to `high`, both included, each equally likely; the bounds may come in either order.")
      .def("get_float", &ov::Rng::getFloat, "A number in [0, 1).")
      .def(
          "roll",
          [](ov::Rng& rng, int count, int sides) {
            int sum = rng.roll(count, sides);
            // Only a negative sum means failure. A good roll such as 7 must become 0 here, or
            // requireGood() would refuse it.
            requireGood(sum < 0 ? -1 : 0, "Rng.roll: count (1 to 1000000) or sides (1 or more) out of range");
            return sum;
          },
          py::arg("count"), py::arg("sides"),
          "The sum of `count` dice of `sides` sides; ValueError for no dice or no sides.")
      .def(
          "choose",
          [](ov::Rng& rng, int count) {
            int index = rng.choose(count);
            // Index 0 is a valid choice, so the test is for below 0, not for 0.
            requireGood(index < 0 ? -1 : 0, "Rng.choose: no index below a count under 1");
            return index;
          },
          py::arg("count"), "An index below `count`, each equally likely; ValueError for a count under 1.")
      .def(
          "get_state", [](const ov::Rng& rng) { return std::make_tuple(rng.getState()[0], rng.getState()[1]); },
          "The state: the state word and the odd increment.")
      .def(
          "set_state",
          [](ov::Rng& rng, std::tuple<std::uint64_t, std::uint64_t> state) {
            // The pair keeps the order of get_state(): state word first, then increment. Swapped,
            // the words would still have the right types, and only an even second word would be
            // refused.
            requireGood(rng.setState({std::get<0>(state), std::get<1>(state)}),
                        "Rng.set_state: the increment must be odd");
          },
          py::arg("state"), "Puts back a state of get_state(); ValueError for an even increment.")
      .def("serialize", &ov::Rng::serialize, "The state as the attribute pair rng_state.")
      .def(
          "deserialize",
          [](ov::Rng& rng, const std::string& text) {
            requireGood(rng.deserialize(text), "Rng.deserialize: no well-formed rng_state in the text");
          },
          py::arg("text"), "Applies the rng_state pair of an attribute text; ValueError when it holds none.")
      .def(py::pickle([](const ov::Rng& rng) { return py::make_tuple(rng.getState()[0], rng.getState()[1]); },
                      [](const py::tuple& state) {
                        // This generator exists only to receive the pickled pair; setState()
                        // replaces what its default construction gave it. The pair is the same as
                        // that of get_state(), and passes the same check on the increment, so a
                        // bad pickle raises ValueError instead of yielding a generator.
                        ov::Rng rng;
                        requireGood(rng.setState({state[0].cast<std::uint64_t>(), state[1].cast<std::uint64_t>()}),
                                    "Rng: the increment must be odd");
                        return rng;
                      }));

  py::class_<ov::Noise>(m, "Noise",
                        "Seeded simplex noise in two and three dimensions and its fractal sum, every value in [-1, 1].")
      .def(py::init([](ov::Rng& rng, int octaves, double lacunarity, double gain) {
             // Held by a unique_ptr so that the object is freed when the settings are refused;
             // otherwise pybind11 takes it over. The constructor gets `rng` before the settings
             // are checked, so whatever it draws is drawn even if ValueError follows.
             auto noise = std::make_unique<ov::Noise>(rng);
             requireGood(noise->setFractal(octaves, lacunarity, gain),
                         "Noise: octaves (1 to 16), lacunarity (1 to 16) or gain (above 0 to 1) out of range");
             return noise;
           }),
           py::arg("rng"), py::arg("octaves") = 1, py::arg("lacunarity") = 2.0, py::arg("gain") = 0.5,
           "Noise drawn from `rng`, whose fractal sum has `octaves` layers, each `lacunarity` times the frequency and "
           "`gain` times the amplitude of the one before.")
      .def(
          "get",
          [](const ov::Noise& noise, py::object x, py::object y, py::object z) {
            // None, not 0, selects two dimensions: z=0.0 samples the 3-D noise in the plane z = 0.
            // The samplers may hold `noise` by reference because sampleAll() is done with them
            // before it returns.
            if (z.is_none())
              return sampleAll({x, y}, [&](const double* p) { return noise.get(p[0], p[1]); });
            return sampleAll({x, y, z}, [&](const double* p) { return noise.get(p[0], p[1], p[2]); });
          },
          py::arg("x"), py::arg("y"), py::arg("z") = py::none(),
          "Simplex noise at the points of coordinate arrays (broadcast together), in 3-D when `z` is given.")
      .def(
          "fractal",
          [](const ov::Noise& noise, py::object x, py::object y, py::object z) {
            // Makes the same choice by `z` as get(), but samples the fractal sum, which follows
            // the octaves, lacunarity and gain set at construction.
            if (z.is_none())
              return sampleAll({x, y}, [&](const double* p) { return noise.getFractal(p[0], p[1]); });
            return sampleAll({x, y, z}, [&](const double* p) { return noise.getFractal(p[0], p[1], p[2]); });
          },
          py::arg("x"), py::arg("y"), py::arg("z") = py::none(),
          "The fractal sum at the points of coordinate arrays (broadcast together), in 3-D when `z` is given.");

  // Each call builds its own generator, and only `rng` carries over. It is the caller's object,
  // taken by reference, so a second call with it goes on from where the first left off; to repeat
  // a map, seed it again. The parameters are not checked here: a bad one shows as a nonzero result
  // in generate().
  m.def(
      "bsp_dungeon",
      [](int width, int height, ov::Rng& rng, int min_room, int max_depth) {
        return generate("bsp_dungeon", ov::BspDungeon(min_room, max_depth), width, height, rng);
      },
      py::arg("width"), py::arg("height"), py::arg("rng"), py::arg("min_room") = 4, py::arg("max_depth") = 8,
      "Rooms (sides from `min_room`, 3 to 100) joined by corridors, by up to `max_depth` (1 to 20) cuts: a "
      "(height, width) array of booleans, True where walkable, every walkable cell reaching every other. ValueError "
      "for a size or parameter out of range.");
  // pybind11 pairs the py::arg names with the lambda's parameters by position. Both settings are
  // ints, so swapping their names would still compile, and the default of 4 rounds would arrive as
  // a fill of 4 percent.
  m.def(
      "cellular_caves",
      [](int width, int height, ov::Rng& rng, int fill_percent, int rounds) {
        return generate("cellular_caves", ov::CellularCaves(fill_percent, rounds), width, height, rng);
      },
      py::arg("width"), py::arg("height"), py::arg("rng"), py::arg("fill_percent") = 45, py::arg("rounds") = 4,
      "Caves grown by `rounds` (0 to 20) rounds of a cellular automaton from `fill_percent` (0 to 100) closed "
      "cells, the largest cave kept: a (height, width) array of booleans, True where walkable. ValueError for a size "
      "or parameter out of range.");
  m.def(
      "drunkard_walk",
      [](int width, int height, ov::Rng& rng, int cover_percent) {
        return generate("drunkard_walk", ov::DrunkardWalk(cover_percent), width, height, rng);
      },
      py::arg("width"), py::arg("height"), py::arg("rng"), py::arg("cover_percent") = 40,
      "Tunnels walked at random until `cover_percent` (1 to 80) of the cells are open: a (height, width) array of "
      "booleans, True where walkable. ValueError for a size or parameter out of range.");
}

}  // namespace ovpy
