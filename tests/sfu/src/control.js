// The loopback HTTP control API for tests: the server-side powers of a media
// server, plus faults and observations.
import { DisconnectReason } from '@livekit/protocol';
import { PALETTE, SHARED_PATTERN, isColour, screenVariant } from './pattern.js';

const SOURCES = { unknown: 0, camera: 1, microphone: 2, screenShareVideo: 3, screenShareAudio: 4 };
const QUALITY = { poor: 0, good: 1, excellent: 2, lost: 3 };

function readJson(request, limit = 1 << 20) {
  return new Promise((resolve, reject) => {
    let size = 0;
    const chunks = [];
    request.on('data', (chunk) => {
      size += chunk.length;
      if (size > limit) {
        reject(new Error('body too large'));
        request.destroy();
      } else {
        chunks.push(chunk);
      }
    });
    request.on('end', () => {
      if (!chunks.length) return resolve({});
      try {
        resolve(JSON.parse(Buffer.concat(chunks).toString('utf8')));
      } catch {
        reject(new Error('body is not JSON'));
      }
    });
  });
}

// A removal's reason as a name ("USER_REJECTED") or a number; PARTICIPANT_REMOVED when none.
function removalReason(reason) {
  if (reason === undefined || reason === null) return DisconnectReason.PARTICIPANT_REMOVED;
  const value = typeof reason === 'number' ? reason : DisconnectReason[String(reason)];
  if (typeof value !== 'number' || DisconnectReason[value] === undefined) {
    throw Object.assign(new Error(`unknown reason ${reason}`), { status: 400 });
  }
  return value;
}

// A moderator's mute of the tracks of one source, or of one track by its sid.
function moderatorMute(room, participant, { source, trackSid, muted = true }) {
  const sourceNumber = SOURCES[source] ?? -1;
  for (const track of participant.tracks.values()) {
    if (track.sid === trackSid || track.info.source === sourceNumber) {
      room.setMuted(participant, track.sid, muted !== false);
      participant.send('mute', { sid: track.sid, muted: muted !== false });
    }
  }
}

// The pictures of a synthetic publisher: the shared pattern when no colour is asked, the
// colour given ("#rrggbb") or, for "palette", the palette's colour of the room's n-th one.
function syntheticPictures(colour, index) {
  if (colour === undefined || colour === null) return { camera: SHARED_PATTERN, screen: SHARED_PATTERN };
  const camera = colour === 'palette' ? PALETTE[index % PALETTE.length] : String(colour).toLowerCase();
  if (!isColour(camera)) throw new Error(`colour ${colour} is neither #rrggbb nor palette`);
  return { camera, screen: screenVariant(camera) };
}

export function createControlHandler(server) {
  const routes = [
    ['POST', /^\/control\/tokens$/, async (body) => ({ token: await server.tokens.issue(body) })],
    ['POST', /^\/control\/faults$/, async (body) => {
      server.faults = { ...server.faults, ...body };
      return server.faults;
    }],
    ['GET', /^\/control\/rooms$/, async () => [...server.rooms.keys()]],
    ['DELETE', /^\/control\/rooms\/([^/]+)$/, async (body, [room]) => {
      server.requireRoom(room).close(5 /* ROOM_DELETED */);
      server.rooms.delete(room);
      return {};
    }],
    ['POST', /^\/control\/rooms\/([^/]+)\/metadata$/, async (body, [room]) => {
      server.room(room).setRoomMetadata(String(body.metadata ?? ''));
      return {};
    }],
    ['POST', /^\/control\/rooms\/([^/]+)\/data$/, async (body, [room]) => {
      const payload = body.payloadBase64 !== undefined
        ? Buffer.from(String(body.payloadBase64), 'base64') : Buffer.from(String(body.payload ?? ''), 'utf8');
      server.requireRoom(room).relayData({
        payload, topic: body.topic ?? undefined, destinations: body.destinations ?? [], reliable: body.reliable !== false,
      });
      return {};
    }],
    ['GET', /^\/control\/rooms\/([^/]+)\/data-log$/, async (body, [room]) => server.requireRoom(room).dataLog],
    ['POST', /^\/control\/rooms\/([^/]+)\/speakers$/, async (body, [room]) => {
      server.requireRoom(room).injectSpeakers(body.speakers ?? []);
      return {};
    }],
    ['GET', /^\/control\/rooms\/([^/]+)\/participants$/, async (body, [room]) =>
      [...server.requireRoom(room).participants.values()].map((p) => ({
        identity: p.identity, sid: p.sid, name: p.name, metadata: p.metadata, synthetic: p.synthetic, token: p.token ?? null,
        connected: Boolean(p.socket && p.socket.readyState === 1),
        tracks: [...p.tracks.values()].map((t) => ({ sid: t.sid, source: t.info.source, muted: t.info.muted, receiving: Boolean(t.remote) })),
        subscriptions: [...p.subscriptions.keys()],
        disabled: [...p.disabled],
      }))],
    ['POST', /^\/control\/rooms\/([^/]+)\/synthetic$/, async (body, [room]) => {
      const count = Math.min(Number(body.count ?? 1), 100);
      const r = server.room(room);
      const created = [];
      for (let i = 0; i < count; i++) {
        const identity = count === 1 ? String(body.identity) : `${body.identity}-${i + 1}`;
        const { camera, screen } = syntheticPictures(body.colour, r.nextSyntheticIndex++);
        const tracks = [];
        if (body.video !== false) tracks.push({ type: 1, source: SOURCES.camera, name: 'camera', pattern: camera });
        if (body.screenShare) tracks.push({ type: 1, source: SOURCES.screenShareVideo, name: 'screen', pattern: screen });
        if (body.audio) tracks.push({ type: 0, source: SOURCES.microphone, name: 'microphone' });
        for (const track of tracks) if (track.pattern) await server.patterns.start(track.pattern);
        const grant = { identity, name: body.name ?? identity, metadata: body.metadata ?? '', canPublish: true, canSubscribe: false, canPublishData: true };
        const participant = r.addSynthetic(grant, tracks);
        created.push({
          identity, sid: participant.sid,
          colour: isColour(camera) ? camera : null, screenColour: isColour(screen) ? screen : null,
        });
      }
      return { sids: created.map((c) => c.sid), publishers: created };
    }],
    ['POST', /^\/control\/rooms\/([^/]+)\/participants\/([^/]+)\/metadata$/, async (body, [room, identity]) => {
      const r = server.requireRoom(room);
      r.setParticipantMetadata(server.requireParticipant(r, identity), String(body.metadata ?? ''));
      return {};
    }],
    ['POST', /^\/control\/rooms\/([^/]+)\/participants\/([^/]+)\/remove$/, async (body, [room, identity]) => {
      const r = server.requireRoom(room);
      r.remove(server.requireParticipant(r, identity), removalReason(body.reason));
      return {};
    }],
    ['POST', /^\/control\/rooms\/([^/]+)\/mute$/, async (body, [room]) => {
      const r = server.requireRoom(room);
      for (const participant of r.participants.values()) moderatorMute(r, participant, body);
      return {};
    }],
    ['POST', /^\/control\/rooms\/([^/]+)\/participants\/([^/]+)\/mute$/, async (body, [room, identity]) => {
      const r = server.requireRoom(room);
      moderatorMute(r, server.requireParticipant(r, identity), body);
      return {};
    }],
    ['POST', /^\/control\/rooms\/([^/]+)\/participants\/([^/]+)\/quality$/, async (body, [room, identity]) => {
      const r = server.requireRoom(room);
      const quality = QUALITY[body.quality];
      if (quality === undefined) throw new Error(`quality ${body.quality} is not one of ${Object.keys(QUALITY).join(', ')}`);
      r.setQuality(server.requireParticipant(r, identity), quality);
      return {};
    }],
    ['POST', /^\/control\/rooms\/([^/]+)\/participants\/([^/]+)\/drop-socket$/, async (body, [room, identity]) => {
      const r = server.requireRoom(room);
      const participant = server.requireParticipant(r, identity);
      participant.socket?.terminate();
      // forget: the session is gone at once, so only a full rejoin gets back in.
      if (body.forget) r.detach(participant);
      return {};
    }],
    ['POST', /^\/control\/rooms\/([^/]+)\/participants\/([^/]+)\/refresh-token$/, async (body, [room, identity]) => {
      const r = server.requireRoom(room);
      const participant = server.requireParticipant(r, identity);
      const { grant } = participant;
      const token = await server.tokens.issue({
        room, identity, name: grant.name, metadata: grant.metadata, ttlSeconds: body.ttlSeconds ?? 3600,
        grants: {
          canPublish: grant.canPublish, canSubscribe: grant.canSubscribe,
          canPublishData: grant.canPublishData, canUpdateOwnMetadata: grant.canUpdateOwnMetadata,
        },
      });
      participant.send('refreshToken', token);
      return { token };
    }],
    ['POST', /^\/control\/rooms\/([^/]+)\/participants\/([^/]+)\/data$/, async (body, [room, identity]) => {
      const r = server.requireRoom(room);
      const sender = server.requireParticipant(r, identity);
      r.relayData({ sender, payload: Buffer.from(String(body.payload ?? ''), 'utf8'), topic: body.topic, destinations: body.destinations ?? [] });
      return {};
    }],
  ];

  return async (request, response) => {
    const reply = (status, value) => {
      response.writeHead(status, { 'content-type': 'application/json' });
      response.end(JSON.stringify(value));
    };
    if (request.headers.authorization !== `Bearer ${server.controlKey}`) return reply(401, { error: 'unauthorized' });
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    for (const [method, pattern, handler] of routes) {
      const match = request.method === method && pattern.exec(path);
      if (!match) continue;
      try {
        const body = method === 'GET' ? {} : await readJson(request);
        return reply(200, await handler(body, match.slice(1).map(decodeURIComponent)));
      } catch (error) {
        return reply(error.status ?? 400, { error: error.message });
      }
    }
    return reply(404, { error: 'no such route' });
  };
}
