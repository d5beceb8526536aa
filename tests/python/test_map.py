"""The grid toolkit from Python: the field of view over NumPy arrays of booleans."""

import numpy as np
import pytest

import orvik

ROOM = [
    "##########",
    "#........#",
    "#..#.....#",
    "#........#",
    "#.....#..#",
    "##########",
]


def grid(rows):
    """A map drawn with '#' for closed cells, as an array of booleans indexed [y, x]."""
    return np.array([[cell != "#" for cell in row] for row in rows], dtype=bool)


def picture(seen):
    return ["".join("*" if cell else " " for cell in row) for row in seen]


@pytest.mark.parametrize(
    "algorithm, expected",
    [
        (
            orvik.FOV_SYMMETRIC_SHADOWCAST,
            [
                "******    ",
                "****     *",
                "**** *****",
                "**********",
                "*******  *",
                "*******   ",
            ],
        ),
        (
            orvik.FOV_SHADOW,
            [
                "*****     ",
                "*****   **",
                "**********",
                "**********",
                "**********",
                "*******   ",
            ],
        ),
    ],
)
def test_compute_fov_sees_round_a_pillar_as_each_algorithm_does(algorithm, expected):
    seen = orvik.compute_fov(grid(ROOM), (1, 3), algorithm=algorithm)
    assert seen.dtype == np.bool_ and seen.shape == (6, 10)
    assert picture(seen) == expected


def test_compute_fov_takes_radius_light_walls_and_the_origin_as_x_then_y():
    open_map = np.ones((5, 9), dtype=bool)
    seen = orvik.compute_fov(open_map, (7, 1), radius=2)
    assert seen[1, 7] and seen[1, 6] and seen[2, 8]
    assert not seen[1, 5] and not seen[3, 7], "symmetric shadowcasting stops short of the radius"
    assert orvik.compute_fov(open_map, (7, 1), radius=2, algorithm=orvik.FOV_SHADOW)[1, 5]
    unlit = orvik.compute_fov(grid(ROOM), (1, 3), light_walls=False)
    assert not unlit[0].any() and not unlit[:, 0].any()
    assert unlit[1, 1] and unlit[3, 8]


def test_compute_fov_reads_any_layout_of_the_array_and_returns_its_own():
    wide = np.zeros((12, 20), dtype=bool)
    wide[::2, ::2] = grid(ROOM)
    strided = wide[::2, ::2]
    assert not strided.flags.c_contiguous
    expected = orvik.compute_fov(np.ascontiguousarray(strided), (2, 4))
    assert (orvik.compute_fov(strided, (2, 4)) == expected).all()
    transposed = np.ascontiguousarray(strided.T).T
    assert (orvik.compute_fov(transposed, (2, 4)) == expected).all()
    assert expected.flags.c_contiguous and expected.flags.writeable
    expected[0, 0] = True


@pytest.mark.parametrize(
    "transparent, origin, radius, error, message",
    [
        (np.ones((3, 4), dtype=bool), (4, 0), 0, ValueError, r"origin \(4, 0\) lies outside the map of 4 x 3 cells"),
        (np.ones((3, 4), dtype=bool), (0, -1), 0, ValueError, r"origin \(0, -1\) lies outside"),
        (np.ones((3, 4), dtype=bool), (1, 1), -1, ValueError, r"radius -1 is negative"),
        (np.ones((0, 4), dtype=bool), (0, 0), 0, ValueError, r"origin \(0, 0\) lies outside the map of 4 x 0 cells"),
        (np.ones((3, 4, 2), dtype=bool), (0, 0), 0, ValueError, r"the map must have two dimensions \(height, width\), not 3"),
        (np.ones((3, 4), dtype=np.uint8), (0, 0), 0, TypeError, r"the map must hold booleans, not uint8"),
    ],
)
def test_compute_fov_refuses_bad_input(transparent, origin, radius, error, message):
    with pytest.raises(error, match="compute_fov: " + message):
        orvik.compute_fov(transparent, origin, radius)


def test_compute_fov_refuses_what_is_not_an_array_an_origin_or_an_algorithm():
    with pytest.raises(TypeError):
        orvik.compute_fov([[True, True]], (0, 0))  # type: ignore[arg-type]
    with pytest.raises(TypeError):
        orvik.compute_fov(np.ones((3, 3), dtype=bool), (1, 1, 1))  # type: ignore[arg-type]
    with pytest.raises(TypeError):
        orvik.compute_fov(np.ones((3, 3), dtype=bool), (1, 1), algorithm=1)  # type: ignore[arg-type]
