"""Announcements from Python: the queued and the interrupting form, a view object that
announces its changes, and an empty text refused."""

import pytest

import orvik


def test_announcements_and_announced_changes_reach_the_announce_log_in_order(engine, tmp_path, monkeypatch):
    announced = tmp_path / "announced.txt"
    monkeypatch.setenv("ORVIK_ANNOUNCE_LOG", str(announced))
    monkeypatch.setenv("SPEECHD_ADDRESS", "unix_socket:" + str(tmp_path / "no-speech.sock"))
    engine.start()
    health = orvik.ViewObject()
    health.set_view_string("Health")
    health.set_announce_changes(True)
    assert health.get_announce_changes()
    gold = orvik.ViewObject()
    gold.set_view_string("Gold")
    world = orvik.WorldManager.get_instance()

    orvik.announce("Battle 1 begins")
    world.on_event(orvik.EventView("Health", 40, False))
    world.on_event(orvik.EventView("Health", 40, False))
    world.on_event(orvik.EventView("Gold", 7, True))
    world.on_event(orvik.EventView("Health", -15, True))
    orvik.announce("Defeat", interrupt=True)
    with pytest.raises(orvik.EngineError):
        orvik.announce("")
    engine.stop()

    assert announced.read_text().splitlines() == [
        "0 queue Battle 1 begins",
        "0 queue Health 40",
        "0 queue Health 25",
        "0 interrupt Defeat",
    ], "an unchanged value and a view object that does not announce say nothing"
    assert "AnnounceManager::announce(): Warning! Nothing to announce." in engine.messages()
