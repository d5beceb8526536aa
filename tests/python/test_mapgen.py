"""The seeded generator, noise and the map generators from Python: NumPy arrays in and out."""

import pickle

import numpy
import pytest

import orvik

GENERATORS = [orvik.bsp_dungeon, orvik.cellular_caves, orvik.drunkard_walk]


def pcg32(seed, stream, count):
    """The PCG reference algorithm (pcg32_srandom_r, pcg32_random_r) in Python's integers."""
    mask = 2**64 - 1
    increment = (stream << 1 | 1) & mask
    state = 0
    out = []

    def step():
        nonlocal state
        old = state
        state = (old * 6364136223846793005 + increment) & mask
        shifted = (((old >> 18) ^ old) >> 27) & 0xFFFFFFFF
        rotation = old >> 59
        return ((shifted >> rotation) | (shifted << (-rotation & 31))) & 0xFFFFFFFF

    step()
    state = (state + seed) & mask
    step()
    for _ in range(count):
        out.append(step())
    return out


def test_the_generator_follows_the_reference_algorithm():
    for seed, stream in [(42, 54), (0, 54), (2**64 - 1, 7), (123456789, 2**63)]:
        rng = orvik.Rng(seed, stream)
        assert [rng.next() for _ in range(20)] == pcg32(seed, stream, 20)
    assert [orvik.Rng(42).next() for _ in range(1)] == [0xA15C02B7]


def test_bounded_numbers_follow_lemires_method():
    """get_int(low, high) is low plus Lemire's bounded number: the high word of an output times the
    span, drawing again while the low word lies below 2**32 mod span."""
    outputs = iter(pcg32(9, 54, 4000))

    def bounded(span):
        product = next(outputs) * span
        if product & 0xFFFFFFFF < span:
            while product & 0xFFFFFFFF < (2**32 - span) % span:
                product = next(outputs) * span
        return product >> 32

    rng = orvik.Rng(9)
    for span in [1, 2, 3, 6, 7, 1000, 2**31 + 1, 3 * 2**30]:
        for _ in range(100):
            assert rng.get_int(-2**31, span - 1 - 2**31) == bounded(span) - 2**31, span


def test_the_generators_numbers_state_and_pickle():
    rng = orvik.Rng(5)
    values = [rng.get_int(1, 6) for _ in range(600)]
    assert set(values) == {1, 2, 3, 4, 5, 6}
    assert all(0 <= rng.get_float() < 1 for _ in range(1000))
    assert 3 <= rng.roll(3, 6) <= 18
    assert rng.choose(3) in (0, 1, 2)
    state = rng.get_state()
    ahead = [rng.next() for _ in range(5)]
    rng.set_state(state)
    assert [rng.next() for _ in range(5)] == ahead
    copy = pickle.loads(pickle.dumps(rng))
    assert [copy.next() for _ in range(5)] == [rng.next() for _ in range(5)]
    restored = orvik.Rng()
    restored.deserialize("type:Hero," + rng.serialize())
    assert restored.get_state() == rng.get_state()
    for call in (lambda: rng.roll(0, 6), lambda: rng.choose(0), lambda: rng.set_state((1, 2)),
                 lambda: rng.deserialize("pos-x:1,")):
        with pytest.raises(ValueError):
            call()


@pytest.mark.parametrize("generate", GENERATORS)
def test_maps_are_connected_deterministic_arrays(generate):
    maps = [generate(90, 40, orvik.Rng(seed)) for seed in (1, 1, 2)]
    first = maps[0]
    assert first.dtype == numpy.bool_ and first.shape == (40, 90)
    assert numpy.array_equal(first, maps[1])
    assert not numpy.array_equal(first, maps[2])
    assert first.base is not None and first.flags.owndata is False
    # Flood fill by NumPy shifts from one walkable cell: it reaches every walkable cell.
    reached = numpy.zeros_like(first)
    ys, xs = numpy.nonzero(first)
    reached[ys[0], xs[0]] = True
    while True:
        grown = reached.copy()
        grown[1:, :] |= reached[:-1, :]
        grown[:-1, :] |= reached[1:, :]
        grown[:, 1:] |= reached[:, :-1]
        grown[:, :-1] |= reached[:, 1:]
        grown &= first
        if numpy.array_equal(grown, reached):
            break
        reached = grown
    assert numpy.array_equal(reached, first)
    assert first.sum() > first.size // 8


@pytest.mark.parametrize("generate", GENERATORS)
def test_bad_sizes_and_parameters_raise_value_error(generate):
    for width, height in [(2, 10), (10, 0), (-1, 5), (2001, 10)]:
        with pytest.raises(ValueError, match=r"\(%d, %d\): a size" % (width, height)):
            generate(width, height, orvik.Rng())
    with pytest.raises(ValueError):
        {orvik.bsp_dungeon: lambda: orvik.bsp_dungeon(50, 50, orvik.Rng(), min_room=2),
         orvik.cellular_caves: lambda: orvik.cellular_caves(50, 50, orvik.Rng(), rounds=21),
         orvik.drunkard_walk: lambda: orvik.drunkard_walk(50, 50, orvik.Rng(), cover_percent=0)}[generate]()


def test_noise_over_arrays():
    noise = orvik.Noise(orvik.Rng(3), octaves=4)
    xs = numpy.linspace(0, 20, 400)
    grid_x, grid_y = numpy.meshgrid(xs, xs)
    flat = noise.get(grid_x, grid_y)
    assert flat.shape == (400, 400) and flat.dtype == numpy.float64
    assert -1 <= flat.min() < -0.5 and 0.5 < flat.max() <= 1
    assert noise.get(grid_x[3, 7], grid_y[3, 7]) == flat[3, 7]
    # Broadcasting: a row of x against a column of y, and a plain number for z.
    solid = noise.fractal(xs[None, :], xs[:, None], 2.5)
    assert solid.shape == (400, 400)
    assert -1 <= solid.min() and solid.max() <= 1
    assert numpy.abs(numpy.diff(solid, axis=1)).max() < 0.5
    assert numpy.array_equal(orvik.Noise(orvik.Rng(3)).get(xs, xs), orvik.Noise(orvik.Rng(3)).get(xs, xs))
    with pytest.raises(ValueError):
        orvik.Noise(orvik.Rng(), octaves=0)
    with pytest.raises(ValueError):
        noise.get(numpy.zeros(3), numpy.zeros(4))
