import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import WebSocket from 'ws';
import { SignalRequest, SignalResponse } from '@livekit/protocol';
import { TestSfu } from '../src/server.js';

let sfu;
let port;
const control = async (method, path, body) => {
  const response = await fetch(`http://127.0.0.1:${port}/control${path}`, {
    method, headers: { authorization: 'Bearer ck', 'content-type': 'application/json' },
    body: body ? JSON.stringify(body) : undefined,
  });
  return { status: response.status, body: await response.json() };
};

// A signalling-only client: collects every response by case.
async function connect(token, query = '') {
  const ws = new WebSocket(`ws://127.0.0.1:${port}/rtc?access_token=${token}${query}`);
  const messages = [];
  const waiters = [];
  ws.on('message', (data) => {
    const message = SignalResponse.fromBinary(new Uint8Array(data)).message;
    messages.push(message);
    for (const w of [...waiters]) if (w.match(message)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(message); }
  });
  const next = (caseName, predicate = () => true) => {
    const found = messages.find((m) => m.case === caseName && predicate(m.value));
    if (found) { messages.splice(messages.indexOf(found), 1); return Promise.resolve(found.value); }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${caseName}`)), 3000);
      waiters.push({ match: (m) => m.case === caseName && predicate(m.value), resolve: (m) => { clearTimeout(timer); messages.splice(messages.indexOf(m), 1); resolve(m.value); } });
    });
  };
  const send = (caseName, value) => ws.send(new SignalRequest({ message: { case: caseName, value } }).toBinary());
  await new Promise((resolve, reject) => { ws.once('open', resolve); ws.once('error', reject); });
  return { ws, next, send };
}
const token = async (identity, extra = {}) =>
  (await control('POST', '/tokens', { room: 'r1', identity, name: identity.toUpperCase(), ...extra })).body.token;

before(async () => {
  sfu = new TestSfu({ apiKey: 'k', apiSecret: 'secret', controlKey: 'ck', resumeGraceMs: 2000 });
  port = await sfu.listen(0);
});
after(() => sfu.close());

test('refuses bad tokens and the control API without its key', async () => {
  const expired = await token('late', { ttlSeconds: -10 });
  for (const bad of ['garbage', expired]) {
    await assert.rejects(connect(bad), /401/);
  }
  const response = await fetch(`http://127.0.0.1:${port}/control/rooms`);
  assert.equal(response.status, 401);
});

test('join, metadata, speakers, resume and removal reach the clients', async () => {
  const ann = await connect(await token('ann', { metadata: '{"a":1}' }));
  const annJoin = await ann.next('join');
  assert.equal(annJoin.participant.identity, 'ann');
  assert.equal(annJoin.participant.metadata, '{"a":1}');
  assert.equal(annJoin.room.name, 'r1');

  const bob = await connect(await token('bob'));
  const bobJoin = await bob.next('join');
  assert.deepEqual(bobJoin.otherParticipants.map((p) => p.identity), ['ann']);
  await ann.next('update', (u) => u.participants.some((p) => p.identity === 'bob'));

  await control('POST', '/rooms/r1/metadata', { metadata: '{"title":"Daily"}' });
  assert.equal((await bob.next('roomUpdate')).room.metadata, '{"title":"Daily"}');
  await control('POST', '/rooms/r1/participants/bob/metadata', { metadata: '{"hand":1}' });
  await ann.next('update', (u) => u.participants.some((p) => p.metadata === '{"hand":1}'));

  await control('POST', '/rooms/r1/speakers', { speakers: [{ identity: 'bob', level: 0.8 }] });
  const speakers = await ann.next('speakersChanged');
  assert.deepEqual(speakers.speakers.filter((s) => s.active).map((s) => s.sid), [bobJoin.participant.sid]);

  await control('POST', '/rooms/r1/participants/bob/drop-socket');
  const resumed = await connect(await token('bob'), `&reconnect=1&sid=${bobJoin.participant.sid}`);
  await resumed.next('reconnect');
  const listed = (await control('GET', '/rooms/r1/participants')).body;
  assert.deepEqual(listed.map((p) => p.identity).sort(), ['ann', 'bob']);

  await control('POST', '/rooms/r1/participants/bob/remove');
  const leave = await resumed.next('leave');
  assert.equal(leave.reason, 4);
  await ann.next('update', (u) => u.participants.some((p) => p.identity === 'bob' && p.state === 3));
  await control('DELETE', '/rooms/r1');
  assert.equal((await ann.next('leave')).reason, 5);
});

test('a removal tells the reason it is given, and refuses one it does not know', async () => {
  const eve = await connect(await token('eve'));
  await eve.next('join');
  for (const reason of ['SOMETIMES', 99]) {
    assert.equal((await control('POST', '/rooms/r1/participants/eve/remove', { reason })).status, 400);
  }
  await control('POST', '/rooms/r1/participants/eve/remove', { reason: 'USER_REJECTED' });
  assert.equal((await eve.next('leave')).reason, 12);

  const fay = await connect(await token('fay'));
  await fay.next('join');
  await control('POST', '/rooms/r1/participants/fay/remove', { reason: 15 });
  assert.equal((await fay.next('leave')).reason, 15);
});

test('a malformed frame closes the socket', async () => {
  const cat = await connect(await token('cat'));
  await cat.next('join');
  const closed = new Promise((resolve) => cat.ws.once('close', (code) => resolve(code)));
  cat.ws.send(Buffer.from([0xff, 0xff, 0xff, 0xff]));
  assert.equal(await closed, 1003);
});
