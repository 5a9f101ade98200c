import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import WebSocket from 'ws';
import { SignalResponse } from '@livekit/protocol';
import { TestSfu } from '../src/server.js';
import { PALETTE } from '../src/pattern.js';

let sfu;
let port;
const packets = new Map(); // picture -> RTP packets its encoder sent

before(async () => {
  sfu = new TestSfu({ apiKey: 'k', apiSecret: 'secret', controlKey: 'ck' });
  const forward = sfu.patterns.onPacket;
  sfu.patterns.onPacket = (key, packet) => {
    packets.set(key, (packets.get(key) ?? 0) + 1);
    forward(key, packet);
  };
  port = await sfu.listen(0);
});
after(() => sfu.close());

const control = async (path, body) => {
  const response = await fetch(`http://127.0.0.1:${port}/control${path}`, {
    method: 'POST', headers: { authorization: 'Bearer ck', 'content-type': 'application/json' },
    body: JSON.stringify(body),
  });
  return { status: response.status, body: await response.json() };
};
const until = async (condition, what, ms = 5000) => {
  for (const deadline = Date.now() + ms; !condition(); await new Promise((r) => setTimeout(r, 20))) {
    if (Date.now() > deadline) throw new Error(`timed out: ${what}`);
  }
};
const picturesOf = (room, identity) =>
  [...sfu.rooms.get(room).participants.get(identity).tracks.values()].map((t) => [t.info.source, t.pattern]);

test('synthetic publishers take their colour, and one encoder serves each picture', async () => {
  const red = await control('/rooms/c1/synthetic', { identity: 'red', count: 2, colour: '#FF0000', screenShare: true });
  assert.deepEqual(red.body.publishers.map((p) => [p.identity, p.colour, p.screenColour]),
    [['red-1', '#ff0000', '#7f8080'], ['red-2', '#ff0000', '#7f8080']]);
  assert.deepEqual(picturesOf('c1', 'red-1'), [[1, '#ff0000'], [3, '#7f8080']]);

  // Palette colours follow the room's count of synthetic publishers, so later calls get new ones.
  const first = await control('/rooms/c1/synthetic', { identity: 'p', count: 2, colour: 'palette' });
  const next = await control('/rooms/c1/synthetic', { identity: 'q', colour: 'palette' });
  assert.deepEqual([...first.body.publishers, ...next.body.publishers].map((p) => p.colour), PALETTE.slice(2, 5));
  assert.equal(new Set(PALETTE).size, PALETTE.length);

  // No colour: the shared test pattern, camera and screen alike, as before.
  const plain = await control('/rooms/c1/synthetic', { identity: 'plain', screenShare: true });
  assert.equal(plain.body.publishers[0].colour, null);
  assert.deepEqual(picturesOf('c1', 'plain'), [[1, 'smpte'], [3, 'smpte']]);

  assert.deepEqual([...sfu.patterns.sources.keys()].sort(),
    ['#7f8080', '#ff0000', PALETTE[2], PALETTE[3], PALETTE[4], 'smpte'].sort());
  await until(() => [...sfu.patterns.sources.keys()].every((key) => packets.get(key) > 0), 'every encoder sending');

  for (const colour of ['red', '#ff00', '#gg0000']) {
    assert.equal((await control('/rooms/c1/synthetic', { identity: 'bad', colour })).status, 400);
  }
});

test('a quality set for a participant reaches everyone; an unknown one is refused', async () => {
  const { body: { token } } = await control('/tokens', { room: 'q1', identity: 'ann' });
  const ws = new WebSocket(`ws://127.0.0.1:${port}/rtc?access_token=${token}`);
  const updates = [];
  ws.on('message', (data) => {
    const message = SignalResponse.fromBinary(new Uint8Array(data)).message;
    if (message.case === 'connectionQuality') updates.push(...message.value.updates);
  });
  await until(() => sfu.rooms.get('q1')?.participants.has('ann'), 'ann joined');
  const { body: { sids: [bob] } } = await control('/rooms/q1/synthetic', { identity: 'bob', video: false });

  for (const [quality, value] of [['poor', 0], ['good', 1], ['lost', 3], ['excellent', 2]]) {
    assert.equal((await control('/rooms/q1/participants/bob/quality', { quality })).status, 200);
    await until(() => updates.at(-1)?.quality === value, `${quality} arrived`);
    assert.equal(updates.at(-1).participantSid, bob);
  }
  assert.equal((await control('/rooms/q1/participants/bob/quality', { quality: 'great' })).status, 400);
  assert.equal((await control('/rooms/q1/participants/nobody/quality', { quality: 'good' })).status, 404);
  ws.close();
});
