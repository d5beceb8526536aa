"""Type stubs of orvik.platform, written by python/make_stubs.py from the module itself."""

from typing import Any, ClassVar, List, Optional, Tuple, overload

class TimeSource:
    """Where the engine reads its clock and sleeps."""

class VirtualTimeSource(TimeSource):
    """Time for tests: the clock stands still until a sleep or advance() moves it on."""
    def __init__(self) -> None:
        """A clock at 0."""
    def advance(self, microseconds: int) -> None:
        """Moves the clock on without counting as a sleep."""
    def clear_sleeps(self) -> None:
        """Forgets the sleeps recorded so far."""
    def get_sleeps(self) -> List[int]:
        """The sleeps asked for so far, in microseconds, in order."""
    def get_total_sleep(self) -> int:
        """The sum of the sleeps asked for."""
    def now_microseconds(self) -> int:
        """The clock, in microseconds."""
    def set_oversleep(self, microseconds: int) -> None:
        """Makes every following sleep last this much longer than asked."""
    def sleep_microseconds(self, microseconds: int) -> None:
        """Moves the clock on at once, and records the sleep."""

def now_microseconds() -> int:
    """The engine's clock, in microseconds."""
def set_time_source(source: Optional[TimeSource]) -> None:
    """Makes `source` the engine's clock; None restores the system's."""
def sleep_milliseconds(milliseconds: int) -> None:
    """Sleeps about that long on the engine's clock."""
