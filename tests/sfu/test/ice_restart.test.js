import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import WebSocket from 'ws';
import { SignalRequest, SignalResponse } from '@livekit/protocol';
import { TestSfu } from '../src/server.js';
import { createPeerConnection, startRestartedIce } from '../src/peers.js';

let sfu;
let port;

before(async () => {
  sfu = new TestSfu({ apiKey: 'k', apiSecret: 'secret', controlKey: 'ck', resumeGraceMs: 100 });
  port = await sfu.listen(0);
});
after(() => sfu.close());

const until = async (condition, what, ms = 5000) => {
  for (const deadline = Date.now() + ms; !condition(); await new Promise((r) => setTimeout(r, 20))) {
    if (Date.now() > deadline) throw new Error(`timed out: ${what}`);
  }
};

// As from the official SDK here, whose addresses are not on loopback and are
// dropped: the server learns where the client is only from its checks.
const withoutCandidates = (sdp) => sdp.split('\r\n').filter((line) => !line.startsWith('a=candidate:')).join('\r\n');

// A publisher that offers over signalling; the answers come back in order.
async function publisher(identity) {
  const response = await fetch(`http://127.0.0.1:${port}/control/tokens`, {
    method: 'POST', headers: { authorization: 'Bearer ck', 'content-type': 'application/json' },
    body: JSON.stringify({ room: 'r1', identity, name: identity }),
  });
  const { token } = await response.json();
  const ws = new WebSocket(`ws://127.0.0.1:${port}/rtc?access_token=${token}`);
  const answers = [];
  ws.on('message', (data) => {
    const message = SignalResponse.fromBinary(new Uint8Array(data)).message;
    if (message.case === 'answer') answers.push(message.value);
  });
  await new Promise((resolve, reject) => { ws.once('open', resolve); ws.once('error', reject); });
  const pc = createPeerConnection();
  pc.createDataChannel('_reliable');
  const negotiate = async (options, shape = (sdp) => sdp) => {
    const seen = answers.length;
    await pc.setLocalDescription(await pc.createOffer(options));
    const offer = { type: 'offer', sdp: shape(pc.localDescription.sdp), id: seen + 1 };
    ws.send(new SignalRequest({ message: { case: 'offer', value: offer } }).toBinary());
    await until(() => answers.length > seen, 'an answer');
    await pc.setRemoteDescription({ type: 'answer', sdp: answers[seen].sdp });
  };
  return { pc, ws, negotiate };
}

const nominated = (pc) => pc.dtlsTransports.every((dtls) => dtls.iceTransport.connection.nominated);

test("after a publisher's ICE restart the server has a path back to it", async () => {
  const dan = await publisher('dan');
  await dan.negotiate();
  const server = () => sfu.rooms.get('r1').participants.get('dan').publisher;
  await until(() => server().connectionState === 'connected' && nominated(server()), 'the first connection');

  await dan.negotiate({ iceRestart: true }, withoutCandidates);
  // werift on this side has the same gap as the server's: close it here too.
  startRestartedIce(dan.pc, () => {});
  await until(() => nominated(server()), 'a nominated pair after the restart');
  await dan.pc.close();
  dan.ws.close();
});

test('a publisher adding a video section after one it set inactive is still answered', async () => {
  const eve = await publisher('eve');
  const first = eve.pc.addTransceiver('video', { direction: 'sendonly' });
  await eve.negotiate();
  // As an unpublished camera: its section stays in every later offer, inactive.
  first.setDirection('inactive');
  await eve.negotiate();
  eve.pc.addTransceiver('video', { direction: 'sendonly' });
  const offered = [];
  await eve.negotiate({}, (sdp) => { offered.push(sdp); return sdp; });
  assert.equal(offered[0].match(/^m=video/gm).length, 2);
  assert.ok(sfu.rooms.get('r1').participants.has('eve'));
  await eve.pc.close();
  eve.ws.close();
});
