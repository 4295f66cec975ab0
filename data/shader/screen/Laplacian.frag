// Edges: the four-neighbour Laplacian of the picture, one texel apart.
uniform sampler2D OrigPic;
uniform float Width;
uniform float Height;
void main() {
    vec2 uv = gl_TexCoord[0].st;
    vec3 c = 4.0 * texture2D(OrigPic, uv).rgb;
    c -= texture2D(OrigPic, uv + vec2(Width, 0.0)).rgb + texture2D(OrigPic, uv - vec2(Width, 0.0)).rgb;
    c -= texture2D(OrigPic, uv + vec2(0.0, Height)).rgb + texture2D(OrigPic, uv - vec2(0.0, Height)).rgb;
    gl_FragColor = vec4(abs(c), 1.0);
}
